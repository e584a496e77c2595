/*
 * Checks both ways of measuring how far a document has scrolled. The estimate compares two whole
 * grabs; the search remembers strips of the capture area and looks for them higher up on a later
 * screen. The search works on shared state and needs a fixed order: set g_rcCapture and the fields
 * of g_ScrollCapture, lay out the strips, grab them, and only then change the screen and search.
 * Noise images give the rows distinct content, so that a match at a wrong place is unlikely, and 0
 * stands for no displacement found.
 */
#include "MemoryScreen.h"
#include "capture/CaptureState.h"
#include "capture/ScrollCaptureState.h"
#include "capture/ScrollOffset.h"

#include <gtest/gtest.h>

#include <QPainter>

using platform::Rect;

namespace {

class ScrollOffsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetScrollCaptureState();
        g_nCaptureMode = 13;
        g_rcCapture = {};
    }
    void TearDown() override { ResetScrollCaptureState(); }

    static std::unique_ptr<XImage> grab(const QImage& screen, const Rect& rect)
    {
        // A failed grab is reported as a test failure, but the image is still returned, so callers
        // can dereference the result either way.
        auto image = std::make_unique<XImage>();
        EXPECT_TRUE(MemoryScreen(screen).Grab(rect, *image));
        return image;
    }
};

// A document whose rows repeat with the period: a strip of it matches at
// every multiple of the period.
QImage PeriodicNoise(int width, int height, int period, uint32_t seed)
{
    // The tile is exactly one period high and is painted at every multiple of it; the last copy is
    // clipped if the height is no multiple.
    const QImage tile = NoiseImage(width, period, seed);
    QImage document(width, height, QImage::Format_RGB32);
    QPainter painter(&document);
    for (int y = 0; y < height; y += period)
        painter.drawImage(0, y, tile);
    return document;
}

}  // namespace

TEST_F(ScrollOffsetTest, EstimateOfTwoEqualGrabsIsZero)
{
    const Rect area{50, 40, 350, 240};
    const QImage screen = ScreenShowing(NoiseImage(300, 600, 1), area, 0);
    EXPECT_EQ(EstimateScrollOffset(*grab(screen, area), *grab(screen, area)), 0);
}

TEST_F(ScrollOffsetTest, EstimateFindsTheDocumentsMove)
{
    const Rect area{50, 40, 350, 290};
    const QImage document = NoiseImage(area.width(), 1000, 2);
    // The second grab shows the document further down, which counts as a positive offset. Of the
    // 250 rows, a move of 150 leaves just 100 in common, less than half of the area.
    for (int moved : {5, 37, 150, area.height() / 2}) {
        EXPECT_EQ(EstimateScrollOffset(*grab(ScreenShowing(document, area, 100), area),
                                       *grab(ScreenShowing(document, area, 100 + moved), area)),
                  moved)
            << moved;
    }
}

TEST_F(ScrollOffsetTest, EstimateSeesContentMoveUnderAStillToolbar)
{
    // A still toolbar of more rows than the content's overlap votes for no
    // move; a small one is outvoted: the content's move wins either way.
    const Rect area{50, 40, 350, 300};
    const QImage toolbar = NoiseImage(area.width(), 200, 3);
    const QImage document = NoiseImage(area.width(), 800, 4);
    // With 170 toolbar rows, 90 of the 260 rows show content, and after a move of 37 only 53 of
    // them are in both grabs, fewer than the toolbar's. With 20 toolbar rows the content shares
    // 203.
    for (int toolbarRows : {170, 20}) {
        const auto screenAt = [&](int scrolled) {
            QImage screen = ScreenShowing(document, area, scrolled);
            QPainter painter(&screen);
            painter.drawImage(QPoint(area.left, area.top), toolbar, QRect(0, 0, area.width(), toolbarRows));
            return screen;
        };
        EXPECT_EQ(EstimateScrollOffset(*grab(screenAt(0), area), *grab(screenAt(37), area)), 37) << toolbarRows;
    }
}

TEST_F(ScrollOffsetTest, EstimateOfImagesWithoutPixelsIsZero)
{
    // The result is the same 0 as for two equal grabs, so a caller cannot tell a missing image
    // from an unmoved one.
    const XImage empty;
    const Rect area{0, 0, 100, 100};
    EXPECT_EQ(EstimateScrollOffset(empty, *grab(NoiseImage(200, 200, 5), area)), 0);
}

TEST_F(ScrollOffsetTest, StripLayoutFollowsTheAreasWidth)
{
    struct Case {
        int width;
        bool control;
        int inset, stripHeight, columnWidth, smallStrips;
    };
    // Area 300 high, margin 10.
    const Case cases[] = {
        {150, false, 0, 140, 150, 3}, {199, false, 0, 140, 199, 3},  {200, false, 0, 100, 60, 2},
        {501, false, 40, 100, 60, 2}, {901, false, 120, 100, 60, 2}, {901, true, 0, 100, 60, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ResetScrollCaptureState();
        g_ScrollCapture.controlClass = c.control;
        g_ScrollCapture.margin = 10;
        g_rcCapture = {20, 50, 20 + c.width, 350};
        LayOutProbeStrips();
        const int left = 20 + c.inset, right = 20 + c.width - c.inset;
        EXPECT_EQ(g_ScrollCapture.probes[0].rect, (Rect{left, 340 - c.stripHeight, right, 340}));
        EXPECT_EQ(g_ScrollCapture.probes[0].columnWidth, c.columnWidth);
        ASSERT_EQ(g_ScrollCapture.probeCount, c.smallStrips);
        int bottom = 340;
        // The small strips lie within the rows of strip 0, stacked upwards from its bottom edge at
        // 350 - 10 = 340. Each is 40 high with one row between them: 300 to 340, then 259 to 299.
        for (int j = 1; j <= c.smallStrips; ++j) {
            EXPECT_EQ(g_ScrollCapture.probes[size_t(j)].rect, (Rect{left, bottom - 40, right, bottom})) << j;
            EXPECT_EQ(g_ScrollCapture.probes[size_t(j)].columnWidth, 40);
            bottom -= 41;
        }
    }
}

TEST_F(ScrollOffsetTest, StrategyTable)
{
    struct Case {
        int stripWidth, scrollMethod;
        bool browser;
        int smallStrips, colorful, strategy;
    };
    // The last three cases differ only in how many of the three small strips are colourful: all
    // give strategy 1, one gives 2, none gives 3.
    const Case cases[] = {
        {199, 2, true, 3, 3, 3},   // narrow strip 0
        {300, 1, true, 3, 3, 3},   // line steps
        {300, 2, false, 3, 3, 3},  // not a browser
        {300, 2, true, 0, 0, 3},   // no small strips: strip 0 alone
        {300, 2, true, 3, 3, 1},  {300, 2, true, 3, 0, 3}, {300, 2, true, 3, 1, 2},
    };
    for (const Case& c : cases) {
        ResetScrollCaptureState();
        g_ScrollCapture.probes[0].rect = {0, 0, c.stripWidth, 100};
        g_ScrollCapture.scrollMethod = c.scrollMethod;
        g_ScrollCapture.browserClass = c.browser;
        g_ScrollCapture.probeCount = c.smallStrips;
        // Small strips start at index 1, since index 0 is the large one. A count of 101 is enough
        // to pass as colourful; the remaining strips keep the count from the reset.
        for (int j = 1; j <= c.colorful; ++j)
            g_ScrollCapture.probes[size_t(j)].colorCount = 101;
        EXPECT_EQ(ChooseProbeStrategy(), c.strategy)
            << c.stripWidth << " " << c.scrollMethod << " " << c.browser << " " << c.smallStrips << " " << c.colorful;
    }
}

TEST_F(ScrollOffsetTest, SearchFindsTheStripsMoveForEveryStrategy)
{
    const Rect area{40, 30, 440, 330};
    const QImage document = NoiseImage(area.width(), 1200, 6);
    for (const bool browser : {false, true}) {
        SCOPED_TRACE(browser);
        ResetScrollCaptureState();
        g_rcCapture = area;
        g_ScrollCapture.browserClass = browser;
        // Needed for the browser pass, because with method 1 the choice would be strategy 3 for
        // both.
        g_ScrollCapture.scrollMethod = 2;
        g_ScrollCapture.margin = 19;
        LayOutProbeStrips();
        MemoryScreen screen(ScreenShowing(document, area, 0));
        GrabProbeStrips(screen);
        EXPECT_EQ(ChooseProbeStrategy(), browser ? 1 : 3);
        // The strips still hold the pixels from before the move, so each is now found 73 rows
        // above its place.
        screen.screen = ScreenShowing(document, area, 73);
        EXPECT_EQ(SearchScrollOffset(screen), 73);
        g_ScrollCapture.expectedStep = 80;
        // The bound of 80 admits the true move of 73; the bound of 70 below excludes it, which
        // yields 0 and not a nearer guess.
        EXPECT_EQ(SearchScrollOffsetBounded(screen), 73);
        // Never beyond the expected step.
        g_ScrollCapture.expectedStep = 70;
        EXPECT_EQ(SearchScrollOffsetBounded(screen), 0);
    }
}

TEST_F(ScrollOffsetTest, SearchSkipsMatchesOfFourPixelsOrLess)
{
    // Rows repeating every 4 pixels match the strip at 4 and at 8: 4 is no
    // result, the search goes on to 8. Bounded, the largest displacement
    // within the expected step comes first.
    const Rect area{40, 30, 440, 330};
    const QImage document = PeriodicNoise(area.width(), 600, 4, 7);
    g_rcCapture = area;
    g_ScrollCapture.margin = 19;
    LayOutProbeStrips();
    MemoryScreen screen(ScreenShowing(document, area, 0));
    GrabProbeStrips(screen);
    // The screen stays the same throughout this test, so the matches come from the repeating rows
    // and not from a scroll.
    const ProbeStrip& strip = g_ScrollCapture.probes[0];
    EXPECT_EQ(MatchProbeAt(strip.rect.top - 4, strip, true, screen), 0);
    EXPECT_EQ(MatchProbeAt(strip.rect.top - 8, strip, true, screen), 8);
    EXPECT_EQ(SearchScrollOffset(screen), 8);
    // A bound of 14 admits the repeats at 4, 8 and 12 but not 16, so trying the largest first ends
    // at 12 where the unbounded search stopped at 8.
    g_ScrollCapture.expectedStep = 14;
    EXPECT_EQ(SearchScrollOffsetBounded(screen), 12);
}

TEST_F(ScrollOffsetTest, OneColourStripNeverMatches)
{
    const Rect area{40, 30, 440, 330};
    QImage plain(800, 600, QImage::Format_RGB32);
    plain.fill(0xFF336699u);
    g_rcCapture = area;
    LayOutProbeStrips();
    const MemoryScreen screen(plain);
    GrabProbeStrips(screen);
    // On a plain screen the strip equals the pixels at every position, so a match would say
    // nothing about the move. With no column that varies, there is nothing to compare and the
    // result is 0.
    EXPECT_EQ(g_ScrollCapture.probes[0].nonUniformCount, 0);
    EXPECT_EQ(SearchScrollOffset(screen), 0);
    EXPECT_EQ(MatchProbeAt(g_ScrollCapture.probes[0].rect.top - 20, g_ScrollCapture.probes[0], true, screen), 0);
}

TEST_F(ScrollOffsetTest, FailedStripGrabLeavesItAndTheLaterOnesEmpty)
{
    const Rect area{40, 30, 440, 330};
    g_rcCapture = area;
    g_ScrollCapture.scrollMethod = 2;
    LayOutProbeStrips();
    // Makes sure that small strips exist, so that the loops below check more than strip 0. They
    // run up to and including probeCount because it leaves out strip 0.
    ASSERT_GT(g_ScrollCapture.probeCount, 1);
    MemoryScreen screen(ScreenShowing(NoiseImage(400, 600, 8), area, 0));
    GrabProbeStrips(screen);
    for (int j = 0; j <= g_ScrollCapture.probeCount; ++j)
        EXPECT_TRUE(g_ScrollCapture.probes[size_t(j)].image) << j;
    // The strips hold images from the first grab at this point, so the second one must also drop
    // the old pixels; otherwise the search would compare against an outdated strip.
    screen.failing = true;
    GrabProbeStrips(screen);
    for (int j = 0; j <= g_ScrollCapture.probeCount; ++j)
        EXPECT_FALSE(g_ScrollCapture.probes[size_t(j)].image) << j;
    EXPECT_EQ(SearchScrollOffset(screen), 0);
}

TEST_F(ScrollOffsetTest, ColumnFlagsStopAtTheRecordsSize)
{
    // Filled by hand because ComputeColumnFlags is called directly: it needs the rectangle, the
    // column width and the image. At one pixel per column the strip has 1100 columns.
    ProbeStrip strip;
    strip.rect = {0, 0, 1100, 4};
    strip.columnWidth = 1;
    strip.image = std::make_unique<XImage>();
    ASSERT_TRUE(MemoryScreen(NoiseImage(1100, 4, 9)).Grab(strip.rect, *strip.image));
    ComputeColumnFlags(strip);
    EXPECT_LE(strip.nonUniformCount, ProbeStrip::kMaxColumns);
    // The upper limit alone would also hold if no column had been flagged; this shows that the
    // flags were really computed.
    EXPECT_GT(strip.nonUniformCount, 1000);
}
