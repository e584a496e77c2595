/*
 * Paints scroll bar arrows onto an 800 by 600 screen held in memory and checks the rectangle that
 * the capture derives from it. The inputs are globals: the target area, class flags and reported
 * bars in g_ScrollCapture, and the line adjustments in g_CaptureSettings. ComputeScrollCaptureRect
 * reads them together with the screen and leaves its result in g_rcCapture and in the sizes of the
 * capture image and mask, so a test must set them up before that call. The margin test at the end
 * needs none of this state.
 */
#include "MemoryScreen.h"
#include "capture/CaptureState.h"
#include "capture/ScrollCaptureArea.h"
#include "capture/ScrollCaptureState.h"
#include "imaging/CaptureBuffers.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Rect;

namespace {

constexpr QRgb kFace = 0xFFC0C0C0u, kText = 0xFF000000u, kWhite = 0xFFFFFFFFu;
constexpr uint8_t kFlatRows[9] = {0b000010, 0b000111, 0b001110, 0b011100, 0b111000,
                                  0b011100, 0b001110, 0b000111, 0b000010};
constexpr int kThemed[][3] = {{0, 0, 48},  {0, 1, 37},  {0, 2, 37},  {0, 3, 40},  {0, 4, 60},  {0, 5, 102},
                              {0, 6, 140}, {1, 1, 85},  {1, 2, 95},  {1, 3, 121}, {1, 4, 165}, {1, 5, 191},
                              {2, 2, 117}, {2, 3, 169}, {2, 4, 204}, {3, 3, 172}};

// The classic arrows: the five pixels of one line across the arrow.
void drawFive(QImage& screen, int x, int y, bool down, const char* pattern)
{
    // The line is centred on (x, y), two pixels to either side. Pixels other than 'T' are written
    // too, in the face colour, so the pattern holds whatever the background was.
    for (int k = 0; k < 5; ++k)
        screen.setPixel(down ? x : x - 2 + k, down ? y - 2 + k : y, pattern[k] == 'T' ? kText : kFace);
}
void classicRight(QImage& s, int x, int i)
{
    // The tip is at (x, i) and the arrow widens to the left over three columns, with 1, 3 and 5
    // text pixels; i is its centre row.
    drawFive(s, x, i, true, "FFTFF"), drawFive(s, x - 1, i, true, "FTTTF"), drawFive(s, x - 2, i, true, "TTTTT");
}
void classicUp(QImage& s, int i, int y)
{
    drawFive(s, i, y, false, "FFTFF"), drawFive(s, i, y + 1, false, "FTTTF"), drawFive(s, i, y + 2, false, "TTTTT");
}
// Flat and themed arrows with their top-left cell at (x, y); the vertical
// forms swap rows and columns.
void flat(QImage& s, int x, int y, bool vertical)
{
    // Bit 0 of a row is column 0, so the binary literals show each row mirrored. Clear bits leave
    // the background as it is.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 6; ++column)
            if (kFlatRows[row] >> column & 1)
                s.setPixel(vertical ? x + row : x + column, vertical ? y + column : y + row, kText);
}
void themed(QImage& s, int x, int y, bool vertical)
{
    // Each entry holds column, row and grey level in that order; cells without an entry keep the
    // background.
    for (const auto& [column, row, level] : kThemed)
        s.setPixel(vertical ? x + row : x + column, vertical ? y + column : y + row, qRgb(level, level, level));
}

class ScrollCaptureAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset has to come first, because the bar width, colours and target area set below
        // are fields of the state it resets.
        ResetScrollCaptureState();
        ResetCaptureBuffers();
        g_CaptureSettings = CaptureSettings{};
        savedScreen = g_DisplayMetrics.virtualScreen;
        g_DisplayMetrics.virtualScreen = {0, 0, 800, 600};
        g_ScrollCapture.scrollBarWidth = 16;
        g_ScrollCapture.buttonFace = platform::fromQColor(QColor(kFace));
        g_ScrollCapture.buttonText = platform::fromQColor(QColor(kText));
        g_ScrollCapture.targetArea = area;
    }
    void TearDown() override
    {
        g_DisplayMetrics.virtualScreen = savedScreen;
        g_CaptureSettings = CaptureSettings{};
        ResetScrollCaptureState();
        ResetCaptureBuffers();
    }

    static QImage plainScreen(QRgb color)
    {
        QImage screen(800, 600, QImage::Format_RGB32);
        screen.fill(color);
        return screen;
    }

    Rect computed(const QImage& screen, int mode = 13)
    {
        // The result arrives through the global, so it holds only until the next computation.
        ComputeScrollCaptureRect(mode, MemoryScreen(screen));
        return g_rcCapture;
    }

    const Rect area{100, 100, 400, 300};
    Rect savedScreen;
};

}  // namespace

TEST_F(ScrollCaptureAreaTest, GlyphsAtTheEdgesOfTheirSearchCutTheArea)
{
    struct Case {
        const char* name;
        QRgb background;
        std::function<void(QImage&)> draw;
        Rect expected;
    };
    // In the classic cases the cut lies 8 pixels before the arrow's centre line, and the other
    // moved sides shift by the cut's depth less the bar width of 16. Centre row 296 gives bottom
    // 288, which is 12 rows off, so top becomes 100 + 12 - 16 = 96. In the flat and themed cases
    // the cut lies 4 pixels above a right arrow's top row or 8 pixels left of a down arrow's first
    // column, and the other moved sides go in by 2.
    const Case cases[] = {
        {"classic right arrow, nearest", kFace, [](QImage& s) { classicRight(s, 397, 296); }, {100, 96, 400, 288}},
        {"classic right arrow, farthest", kFace, [](QImage& s) { classicRight(s, 116, 288); }, {100, 104, 400, 280}},
        {"classic up arrow, nearest", kFace, [](QImage& s) { classicUp(s, 396, 103); }, {96, 96, 388, 304}},
        {"classic up arrow, farthest", kFace, [](QImage& s) { classicUp(s, 388, 283); }, {104, 104, 380, 296}},
        {"classic arrows of both bars",
         kFace,
         [](QImage& s) { classicRight(s, 397, 296), classicUp(s, 396, 103); },
         {96, 96, 388, 288}},
        {"flat right arrow, nearest", kWhite, [](QImage& s) { flat(s, 394, 291, false); }, {100, 102, 400, 287}},
        {"flat right arrow, farthest", kWhite, [](QImage& s) { flat(s, 116, 284, false); }, {100, 102, 400, 280}},
        {"flat down arrow, top", kWhite, [](QImage& s) { flat(s, 391, 103, true); }, {102, 102, 383, 298}},
        {"flat down arrow, farthest", kWhite, [](QImage& s) { flat(s, 384, 290, true); }, {102, 102, 376, 298}},
        {"themed right arrow, nearest", kWhite, [](QImage& s) { themed(s, 394, 291, false); }, {100, 102, 400, 287}},
        {"themed right arrow, farthest", kWhite, [](QImage& s) { themed(s, 116, 284, false); }, {100, 102, 400, 280}},
        {"themed down arrow, top", kWhite, [](QImage& s) { themed(s, 393, 103, true); }, {102, 102, 385, 298}},
        {"themed down arrow, farthest", kWhite, [](QImage& s) { themed(s, 384, 290, true); }, {102, 102, 376, 298}},
        {"an arrow no finder knows stays in the area",
         kFace,
         [](QImage& s) {
             // A staircase of five rows in a single grey, with no pixel in the button text colour.
             for (int k = 0; k < 5; ++k)
                 for (int j = 0; j <= k; ++j)
                     s.setPixel(388 + j, 110 + k, qRgb(60, 60, 60));
         },
         {100, 100, 400, 300}},
    };
    // Only the screen is new for each case; the target area and colours from SetUp serve them all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage screen = plainScreen(c.background);
        c.draw(screen);
        EXPECT_EQ(computed(screen), c.expected);
        EXPECT_EQ(g_pCaptureImage->m_nWidth, c.expected.width());
        EXPECT_EQ(g_pCaptureMask->m_nHeight, c.expected.height());
    }
}

TEST_F(ScrollCaptureAreaTest, ReportedScrollBarsCutTheAreaWithoutAGrab)
{
    g_ScrollCapture.verticalBar = Rect{384, 100, 400, 300};
    g_ScrollCapture.horizontalBar = Rect{100, 284, 384, 300};
    MemoryScreen screen(plainScreen(kFace));
    // With grabs failing, a computation that needed the screen would end with the uncut target
    // area, as the failed grab test below shows. The cut edges at 384 and 284, where the two bars
    // begin, therefore come from the reported bars alone.
    screen.failing = true;
    ComputeScrollCaptureRect(13, screen);
    EXPECT_EQ(g_rcCapture, (Rect{100, 100, 384, 284}));
}

TEST_F(ScrollCaptureAreaTest, ClassCorrectionsScreenEdgesAndLineAdjustments)
{
    struct Case {
        const char* name;
        Rect target;
        std::function<void()> set;
        int mode;
        Rect expected;
    };
    // A spreadsheet loses the bar width, 400 - 16 = 384, and the old browser two pixels more, 382.
    // Adjustments move each side inwards, and the mode picks their set: 13 takes those for
    // documents, 14 the interactive ones. Large ones are not limited: 200 from both sides of a 300
    // pixel wide area puts left at 300 and right at 200.
    const Case cases[] = {
        {"plain", area, [] {}, 13, area},
        {"spreadsheet loses a bar's width", area, [] { g_ScrollCapture.excelClass = true; }, 13, {100, 100, 384, 300}},
        {"old browser without a found bar",
         area,
         [] { g_ScrollCapture.explorerClass = true; },
         13,
         {100, 100, 382, 300}},
        {"half beyond the right edge", {600, 100, 1000, 400}, [] {}, 13, {600, 100, 800, 400}},
        {"beyond every edge", {-50, -20, 900, 700}, [] {}, 13, {0, 0, 800, 600}},
        {"document adjustments",
         area,
         [] { g_CaptureSettings.document = {.leftAdjust = 1, .topAdjust = 2, .rightAdjust = 3, .bottomAdjust = 4}; },
         13,
         {101, 102, 397, 296}},
        {"interactive adjustments",
         area,
         [] { g_CaptureSettings.interact = {.leftAdjust = 5, .topAdjust = 6}; },
         14,
         {105, 106, 400, 300}},
        {"adjustments larger than the area",
         area,
         [] { g_CaptureSettings.document = {.leftAdjust = 200, .rightAdjust = 200}; },
         13,
         {300, 100, 200, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Has to follow SetUp, which puts the fixture's own area back as the target.
        g_ScrollCapture.targetArea = c.target;
        c.set();
        EXPECT_EQ(computed(plainScreen(kFace), c.mode), c.expected);
        // A crossed rectangle has a negative width, here 200 - 300 = -100, while the buffers are
        // then sized 0.
        EXPECT_EQ(g_pCaptureImage->m_nWidth, std::max(0, c.expected.width()));
        EXPECT_EQ(g_pCaptureImage->m_nHeight, std::max(0, c.expected.height()));
    }
}

TEST_F(ScrollCaptureAreaTest, FailedGrabKeepsTheTargetAreaButSetsTheBufferSize)
{
    // A stale width, an adjustment and a class flag are set on purpose: after the failed grab the
    // width must be replaced, while neither of the other two may show in the rectangle.
    g_pCaptureImage->m_nWidth = 999;
    g_CaptureSettings.document.leftAdjust = 10;
    g_ScrollCapture.excelClass = true;
    MemoryScreen screen(plainScreen(kFace));
    screen.failing = true;
    ComputeScrollCaptureRect(13, screen);
    EXPECT_EQ(g_rcCapture, area);
    EXPECT_EQ(g_pCaptureImage->m_nWidth, area.width());
    EXPECT_EQ(g_pCaptureMask->m_nHeight, area.height());
}

TEST(ScrollCaptureMargin, BrowsersKeepTheSmallerBand)
{
    struct Case {
        int height, barWidth;
        bool browser;
        int margin;
    };
    // Without the browser flag the margin is the bar width plus 3 at either height, 16 + 3 = 19.
    // With it the margin depends on the height as well and falls from 35 to 3 as the view gets
    // lower.
    const Case cases[] = {
        {400, 16, false, 19}, {60, 16, false, 19}, {400, 16, true, 35}, {150, 16, true, 12}, {60, 16, true, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeScrollMargin(c.height, c.barWidth, c.browser), c.margin)
            << c.height << " " << c.barWidth << " " << c.browser;
}
