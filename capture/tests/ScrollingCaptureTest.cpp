/*
 * Runs whole Document and Interactive Captures against a scripted window with its own clock, so
 * waits of several seconds pass without real time. Automatic captures advance through tickFor,
 * which calls DocumentCaptureTick, while interactive ones advance when a test scrolls the window
 * and adds a tile itself. Finishing a capture calls onComplete, which keeps the picture and the
 * clock time for the checks. Since the documents are noise, comparing pixels tells exactly which
 * rows or columns were taken. Settings, mode and running flags are global, so each test starts
 * from values set in SetUp.
 */
#include "CaptureFixture.h"
#include "ScriptedScrolling.h"
#include "capture/CaptureMode.h"
#include "capture/DocumentCapture.h"
#include "capture/InteractiveCapture.h"
#include "capture/ScrollTiles.h"
#include "platform/core/MessageRecorder.h"

#include <QTemporaryDir>

using platform::Rect;

namespace {

// A Document or Interactive Capture of a noise document, driven like the
// program drives it; the picture the completion receives is kept.
class ScrollingCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        savedTempFolder = g_szTempFolder;
        g_szTempFolder = folder.path();
        g_DisplayMetrics.virtualScreen = {0, 0, 800, 600};
        g_CaptureSettings = CaptureSettings{};
        g_CaptureSettings.soundEffect = g_CaptureSettings.visualEffect = 0;
        g_bAutoScrollRunning = g_bClickScrollRunning = false;
        // Document Capture is the default here; interactive tests change the mode before they
        // start.
        g_nCaptureMode = CAPTURE_DOCUMENT;
        ResetScrollCaptureState();
        ResetCaptureBuffers();
        // Keeps the result in the fixture because the global capture buffers are reset and reused.
        // The time is that of the scripted clock, so it can be compared with the times of the
        // steps.
        sources.onComplete = [this] {
            picture.CopyInfo(*g_pCaptureImage);
            completedAt = target ? target->clock : 0;
            return 1;
        };
    }
    void TearDown() override
    {
        g_szTempFolder = savedTempFolder;
        g_bAutoScrollRunning = g_bClickScrollRunning = false;
        ResetScrollCaptureState();
        ResetCaptureBuffers();
    }

    // Replaces the previous target, so a reference returned earlier must not be used after the
    // next call.
    ScriptedScrolling& show(const QImage& shown, Rect view)
    {
        document = shown;
        target = std::make_unique<ScriptedScrolling>(shown, view);
        return *target;
    }

    // Ticks of the frame's timer until the capture ends or the time is up.
    void tickFor(uint32_t milliseconds)
    {
        const uint32_t end = target->clock + milliseconds;
        while (g_bAutoScrollRunning && target->clock < end) {
            // The clock moves before the tick, so the first tick already sees 100 ms gone. Limits
            // are thus noticed up to one tick late, which is why the tests allow a range of 100 ms
            // above them.
            target->clock += 100;
            DocumentCaptureTick(*target, sources);
        }
    }

    // Whether the picture holds, from its row `row` (column `column`) on, the
    // document's pixels of `part`.
    bool pictureShows(int row, int column, const QRect& part) const
    {
        // A part that reaches beyond the picture counts as a mismatch, which also keeps the loops
        // below from reading outside its rows.
        if (row + part.height() > picture.m_nHeight || column + part.width() > picture.m_nWidth)
            return false;
        for (int y = 0; y < part.height(); ++y) {
            const uint8_t* bytes = picture.GetDibRow(row + y);
            for (int x = 0; x < part.width(); ++x) {
                const QRgb expected = document.pixel(part.left() + x, part.top() + y);
                // The picture has three bytes for a pixel in the order blue, green, red.
                const uint8_t* got = bytes + 3 * (column + x);
                if (got[0] != qBlue(expected) || got[1] != qGreen(expected) || got[2] != qRed(expected))
                    return false;
            }
        }
        return true;
    }
    // The picture is exactly the document's rows [from, to).
    bool pictureIsRows(int from, int to) const
    {
        return picture.m_nHeight == to - from && picture.m_nWidth == document.width() &&
               pictureShows(0, 0, QRect(0, from, document.width(), to - from));
    }

    QTemporaryDir folder;
    QString savedTempFolder;
    TestGrabSources sources;
    platform::MessageRecorder messages;
    QImage document;
    std::unique_ptr<ScriptedScrolling> target;
    XImage picture;
    uint32_t completedAt = 0;
};

const Rect kView{100, 100, 500, 400};  // 300 high: a bottom band of 19, 281 above it

}  // namespace

TEST_F(ScrollingCaptureTest, WindowThatNeverScrollsTriesTheOtherWayOnceThenEndsFourSecondsLater)
{
    // With a scroll bar, the bar is tried first and then the wheel. Without one the wheel comes
    // first, followed by keys only if they are allowed, so the last case has no second way to try.
    const struct {
        bool bar, keysAllowed;
        std::vector<std::string> steps;
    } cases[] = {
        {true, true, {"bar", "wheel"}},
        {false, true, {"wheel", "keys"}},
        {false, false, {"wheel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps.back());
        ScriptedScrolling& still = show(NoiseImage(kView.width(), 900, 3), kView);
        still.hasBar = c.bar;
        still.keysAllowed = c.keysAllowed;
        StartDocumentCapture(still, sources);
        ASSERT_TRUE(g_bAutoScrollRunning);
        // Ten seconds are ample for the longest case: about one second until the switch and four
        // more until the end.
        tickFor(10000);
        ASSERT_FALSE(g_bAutoScrollRunning);
        std::vector<std::string> steps;
        for (const auto& step : still.steps)
            steps.push_back(step.how);
        EXPECT_EQ(steps, c.steps);
        // The case with a single step has no switch to time.
        if (still.steps.size() == 2) {
            const uint32_t switched = still.steps[1].time - still.steps[0].time;
            EXPECT_GT(switched, 1000u);
            EXPECT_LE(switched, 1100u);
        }
        const uint32_t ended = completedAt - still.steps.back().time;
        EXPECT_GT(ended, 4000u);
        EXPECT_LE(ended, 4100u);
        // The first tile and the bottom band: the first screenful.
        EXPECT_TRUE(pictureIsRows(0, 300));
    }
}

TEST_F(ScrollingCaptureTest, ProgressThenAStallEndsWithTheWholeDocument)
{
    ScriptedScrolling& wheel = show(NoiseImage(kView.width(), 937, 5), kView);
    wheel.wheelRows = 20;
    StartDocumentCapture(wheel, sources);
    tickFor(20000);
    ASSERT_FALSE(g_bAutoScrollRunning);
    // The view shows 300 of the 937 rows, so 637 is as far as it can go: ten steps of 60 rows and
    // a last one of 37. The short last step must be measured too, or the picture would lack rows
    // at its end.
    EXPECT_EQ(wheel.scrolledRows(), 637);
    // Once something has scrolled, two seconds without movement end the capture, against four for
    // a window that never moved.
    const uint32_t stalled = completedAt - wheel.steps.back().time;
    EXPECT_GT(stalled, 2000u);
    EXPECT_LE(stalled, 2100u);
    EXPECT_TRUE(pictureIsRows(0, 937));
    EXPECT_TRUE(messages.ids().empty());
}

TEST_F(ScrollingCaptureTest, ScrollDelayWaitsAfterEachAppend)
{
    g_CaptureSettings.scrollDelay = 3;
    ScriptedScrolling& wheel = show(NoiseImage(kView.width(), 700, 7), kView);
    wheel.wheelRows = 20;
    StartDocumentCapture(wheel, sources);
    tickFor(30000);
    // Makes sure there are several intervals to check; with fewer than two steps the loop would
    // pass without comparing anything.
    ASSERT_GE(wheel.steps.size(), 4u);
    for (size_t i = 1; i < wheel.steps.size(); ++i) {
        const uint32_t between = wheel.steps[i].time - wheel.steps[i - 1].time;
        // The lower bound is what proves the delay. The upper one leaves room for three ticks.
        EXPECT_GT(between, 2000u) << i;
        EXPECT_LE(between, 2300u) << i;
    }
    EXPECT_TRUE(pictureIsRows(0, 700));
}

TEST_F(ScrollingCaptureTest, TwoEqualBandsEndTheCapture)
{
    // Noise, then one 60-row block over and over: from the fourth step on,
    // each step reveals the same band.
    QImage repeating = NoiseImage(kView.width(), 2000, 9);
    const QImage block = NoiseImage(kView.width(), 60, 10);
    {
        // The inner scope ends the painter before the image is handed on.
        QPainter painter(&repeating);
        for (int y = 400; y < 2000; y += 60)
            painter.drawImage(0, y, block);
    }
    // Each step reveals 60 rows below row 281 of the area. Step 3 brings document rows 401 to 460
    // and step 4 brings 461 to 520; with the block repeating every 60 rows from row 400, both
    // bands are identical.
    ScriptedScrolling& wheel = show(repeating, kView);
    wheel.wheelRows = 20;
    StartDocumentCapture(wheel, sources);
    tickFor(20000);
    ASSERT_FALSE(g_bAutoScrollRunning);
    // Four steps of 60 were made, although only three bands are kept.
    EXPECT_EQ(wheel.scrolledRows(), 240);
    // Tiles up to the band of step 3, then the bottom band; the repeated
    // band is not taken.
    ASSERT_EQ(picture.m_nHeight, 461 + 19);
    EXPECT_TRUE(pictureShows(0, 0, QRect(0, 0, kView.width(), 461)));
    // The bottom band comes from the screen at scroll 240, whose row 281 is document row 521. Rows
    // 461 to 520, the repeated band, are therefore absent between the two parts.
    EXPECT_TRUE(pictureShows(461, 0, QRect(0, 521, kView.width(), 19)));
}

TEST_F(ScrollingCaptureTest, SmallAreaRemembersItsFirstStepTwentyLarger)
{
    // The first step moves 60 rows. Areas lower than 500 rows remember 80, and from 500 on the
    // measured 60 is kept, so 499 and 500 pin the boundary.
    const struct {
        int height, expected;
    } cases[] = {{300, 80}, {499, 80}, {500, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        ScriptedScrolling& wheel = show(NoiseImage(400, 2000, 4), {100, 40, 500, 40 + c.height});
        wheel.wheelRows = 20;
        StartDocumentCapture(wheel, sources);
        // expectedStep stays 0 until the first step has been measured, so single ticks are enough
        // to catch the value before later steps.
        while (g_ScrollCapture.expectedStep == 0 && wheel.clock < 5000)
            tickFor(100);
        EXPECT_EQ(g_ScrollCapture.expectedStep, c.expected);
        // Ends the running capture before the next round replaces its target.
        FinishDocumentCapture(false, wheel, sources);
    }
}

TEST_F(ScrollingCaptureTest, UserStopEndsWithTheTilesTakenWithoutTheBottomBand)
{
    ScriptedScrolling& wheel = show(NoiseImage(kView.width(), 2000, 6), kView);
    wheel.wheelRows = 20;
    StartDocumentCapture(wheel, sources);
    // When the fourth step is sent, only the three before it have been measured and appended,
    // which gives 281 + 180 = 461 rows.
    while (wheel.steps.size() < 4)
        tickFor(100);
    FinishDocumentCapture(false, wheel, sources);
    EXPECT_FALSE(g_bAutoScrollRunning);
    EXPECT_TRUE(pictureIsRows(0, 281 + 3 * 60));
}

TEST_F(ScrollingCaptureTest, OffsetBeyondTheAreaTakesNoPixelFromOutsideIt)
{
    ScriptedScrolling& still = show(NoiseImage(kView.width(), 2000, 8), kView);
    StartDocumentCapture(still, sources);
    // Scrolls and refreshes the reference picture by hand, because no tick runs here to do it.
    still.scrollBy(290);
    still.Screen().Grab(g_rcCapture, *g_ScrollCapture.reference);
    // Only 281 rows lie above the bottom band, so an offset of 290 is cut to 281. The new tile
    // starts at document row 290, and the 9 rows from 281 to 289 are skipped, not filled from
    // outside the area.
    AppendScrollTile(290, still, sources);
    FinishDocumentCapture(false, still, sources);
    ASSERT_EQ(picture.m_nHeight, 2 * 281);
    EXPECT_TRUE(pictureShows(0, 0, QRect(0, 0, kView.width(), 281)));
    EXPECT_TRUE(pictureShows(281, 0, QRect(0, 290, kView.width(), 281)));
}

TEST_F(ScrollingCaptureTest, InteractiveVerticalTakesATileOnlyForAMoveOfFiveRowsOrMore)
{
    g_nCaptureMode = CAPTURE_INTERACTIVE;
    ScriptedScrolling& hand = show(NoiseImage(kView.width(), 2000, 12), kView);
    StartInteractiveCapture(hand, sources);
    ASSERT_TRUE(g_bClickScrollRunning);
    // Starting the capture already takes the first tile, so the counts below are one more than the
    // moves accepted.
    ASSERT_EQ(g_ScrollCapture.tileCount, 1);

    // A click without scrolling: nothing, also after the half-second retry.
    const uint32_t before = hand.clock;
    AddInteractiveCaptureTile(hand, sources);
    EXPECT_EQ(g_ScrollCapture.tileCount, 1);
    // The retry wait shows on the scripted clock, which the call itself moves on.
    EXPECT_GT(hand.clock - before, 500u);
    // Less than 5 rows: nothing, and the next click measures from the old
    // strips.
    hand.scrollBy(3);
    AddInteractiveCaptureTile(hand, sources);
    EXPECT_EQ(g_ScrollCapture.tileCount, 1);
    // The first round is measured as 63 rows, because the 3 rows before it were left unconsumed.
    // The total is 3 + 3 * 60 = 183 scrolled rows, and with the 300 of the view the picture has
    // 483.
    for (int round = 0; round < 3; ++round) {
        hand.scrollBy(60);
        AddInteractiveCaptureTile(hand, sources);
    }
    EXPECT_EQ(g_ScrollCapture.tileCount, 4);
    FinishInteractiveCapture(hand, sources);
    EXPECT_FALSE(g_bClickScrollRunning);
    // Always with the bottom band.
    EXPECT_TRUE(pictureIsRows(0, 183 + 300));
}

TEST_F(ScrollingCaptureTest, InteractiveHorizontalJoinsColumnsLeftToRight)
{
    g_nCaptureMode = CAPTURE_INTERACTIVE;
    // Direction 1 selects horizontal capture; SetUp restores the default settings for the next
    // test.
    g_CaptureSettings.direction = 1;
    const Rect view{100, 100, 700, 400};
    ScriptedScrolling& hand = show(NoiseImage(1600, view.height(), 13), view);
    StartInteractiveCapture(hand, sources);
    for (int round = 0; round < 3; ++round) {
        hand.scrollBy(0, 100);
        AddInteractiveCaptureTile(hand, sources);
    }
    EXPECT_EQ(g_ScrollCapture.tileCount, 4);
    FinishInteractiveCapture(hand, sources);
    ASSERT_EQ(picture.m_nHeight, view.height());
    // Three moves of 100 columns and the 600 of the view make 900, with no column lost or doubled.
    ASSERT_EQ(picture.m_nWidth, 300 + view.width());
    EXPECT_TRUE(pictureShows(0, 0, QRect(0, 0, 900, view.height())));
}

TEST_F(ScrollingCaptureTest, NarrowHorizontalAreaNeverAddsATile)
{
    g_nCaptureMode = CAPTURE_INTERACTIVE;
    g_CaptureSettings.direction = 1;
    // Only 180 columns wide: a move of 50, enough in a wider area, is not accepted here.
    const Rect view{100, 100, 280, 400};
    ScriptedScrolling& hand = show(NoiseImage(1600, view.height(), 14), view);
    StartInteractiveCapture(hand, sources);
    hand.scrollBy(0, 50);
    AddInteractiveCaptureTile(hand, sources);
    EXPECT_EQ(g_ScrollCapture.tileCount, 1);
    FinishInteractiveCapture(hand, sources);
    EXPECT_EQ(picture.m_nWidth, view.width());
    // Just the 161 columns before the closing band are compared. The last 19 are taken after the
    // move, so they do not continue the document's columns.
    EXPECT_TRUE(pictureShows(0, 0, QRect(0, 0, 161, view.height())));
}
