#include "CaptureFixture.h"
#include "capture/Capture.h"
#include "capture/CaptureDib.h"
#include "capture/CaptureMode.h"
#include "capture/FreehandShape.h"
#include "platform/imaging/MemoryBlock.h"
#include "platform/x11/DesktopGeometry.h"
#include "platform/x11/tests/TestWindow.h"

#include <algorithm>
#include <stdexcept>

using platform::Point;
using platform::Rect;

namespace {

constexpr uint32_t kFill = 0x3366CC;

// An 8 x 8 red cursor with its hot spot at (2, 3).
platform::CursorImage redCursor()
{
    platform::CursorImage cursor;
    cursor.image = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
    cursor.image.fill(qRgb(255, 0, 0));
    cursor.hotSpot = {2, 3};
    cursor.serial = 1;
    return cursor;
}

}  // namespace

TEST_F(CaptureTest, CursorIsDrawnByTheCaptureRules)
{
    ASSERT_TRUE(run("xdotool mousemove --sync 150 160"));
    struct Case {
        const char* name;
        int32_t mode;
        Rect rect;
        int32_t trigger;
        int hideMouse, screenCountdown, countdownWindow;
        bool drawn;
    };
    const Rect around{100, 100, 300, 300};
    const Case cases[] = {
        {"screen", CAPTURE_SCREEN, around, CAPTURE_TRIGGER_HOTKEY, 0, 0, 0, true},
        {"window (frozen coordinates)", CAPTURE_WINDOW, around, CAPTURE_TRIGGER_HOTKEY, 0, 0, 0, true},
        {"pointer outside", CAPTURE_SCREEN, {200, 200, 400, 400}, CAPTURE_TRIGGER_HOTKEY, 0, 0, 0, false},
        {"snapshot button", CAPTURE_SCREEN, around, CAPTURE_TRIGGER_SNAPSHOT_BUTTON, 0, 0, 0, false},
        {"snapshot button, screen countdown", CAPTURE_SCREEN, around, CAPTURE_TRIGGER_SNAPSHOT_BUTTON, 0, 1, 0, true},
        {"snapshot button, window countdown", CAPTURE_SCREEN, around, CAPTURE_TRIGGER_SNAPSHOT_BUTTON, 0, 0, 1, true},
        {"hidden", CAPTURE_SCREEN, around, CAPTURE_TRIGGER_HOTKEY, 1, 0, 0, false},
        {"object", CAPTURE_OBJECT, around, CAPTURE_TRIGGER_HOTKEY, 0, 0, 0, false},
    };
    g_hCaptureCursor = redCursor();
    for (const Case& c : cases) {
        g_nCaptureMode = c.mode;
        g_rcCapture = c.rect;
        g_nCaptureTrigger = c.trigger;
        g_CaptureSettings.hideMouse = c.hideMouse;
        g_CaptureSettings.screenCountdown = c.screenCountdown;
        g_CaptureSettings.countdownWindow = c.countdownWindow;
        XImage picture;
        ASSERT_TRUE(AllocateCaptureDib(picture, c.rect.width(), c.rect.height()));
        FillDibRect(picture, {0, 0, c.rect.width(), c.rect.height()}, kWhiteRef);
        DrawCursorIntoCapture(picture);
        int red = 0;
        for (int y = 0; y < c.rect.height(); ++y)
            for (int x = 0; x < c.rect.width(); ++x)
                red += pixel(picture, x, y) == colorRef(0xFF0000);
        EXPECT_EQ(red, c.drawn ? 64 : 0) << c.name;
        if (c.drawn) {
            // The hot spot lands on the pointer.
            EXPECT_EQ(pixel(picture, 150 - c.rect.left - 2, 160 - c.rect.top - 3), colorRef(0xFF0000)) << c.name;
            EXPECT_EQ(pixel(picture, 150 - c.rect.left - 3, 160 - c.rect.top - 3), kWhiteRef) << c.name;
        }
    }
}

TEST_F(CaptureTest, PointerCaptureAtTheScreenEdgeIsStill32By32)
{
    const Rect screen = g_DisplayMetrics.virtualScreen;
    ASSERT_TRUE(run("xdotool mousemove --sync " + std::to_string(screen.right - 1) + " 100"));
    g_hCaptureCursor = redCursor();
    g_nCaptureMode = CAPTURE_POINTER;
    CaptureByType(sources);
    EXPECT_EQ(g_rcCapture, Rect::fromXYWH(screen.right - 1, 100, 32, 32));
    ASSERT_EQ(g_pCaptureImage->m_nWidth, 32);
    ASSERT_EQ(g_pCaptureImage->m_nHeight, 32);
    EXPECT_EQ(pixel(*g_pCaptureImage, 0, 0), colorRef(0xFF0000));
    EXPECT_EQ(pixel(*g_pCaptureImage, 8, 8), kWhiteRef);
    EXPECT_EQ(pixel(*g_pCaptureMask, 31, 31), kBlackRef);
}

TEST_F(CaptureTest, ScreenGrabShowsTheScreenWithAFullMask)
{
    // 121 pixels make 363 bytes a row: the DIB rows carry a padding byte,
    // which the grab does not write and which must read as 0.
    for (const int width : {120, 121}) {
        SCOPED_TRACE(width);
        platform::test::TestWindow window(Rect::fromXYWH(300, 200, width, 90), kFill);
        ASSERT_TRUE(window.isManaged());
        g_nCaptureMode = CAPTURE_SCREEN;
        g_rcCapture = window.clientRect();
        completions = 0;
        {
            // Let go dirty just before, so the picture is likely to get its bytes.
            const size_t rowBytes = (size_t(width) * 3 + 3) / 4 * 4;
            const platform::MemoryBlock dirty = platform::MemoryBlock::allocateForOverwrite(rowBytes * 90);
            std::fill_n(dirty.data(), dirty.size(), uint8_t(0xEE));
        }
        CaptureByType(sources);
        ASSERT_EQ(completions, 1);
        EXPECT_TRUE(busyAtCompletion);
        EXPECT_FALSE(g_bGrabBusy);
        ASSERT_EQ(g_pCaptureImage->m_nWidth, width);
        for (const Point p : {Point{0, 0}, Point{width - 1, 89}, Point{60, 45}}) {
            EXPECT_EQ(pixel(*g_pCaptureImage, p.x, p.y), colorRef(kFill));
            EXPECT_EQ(pixel(*g_pCaptureMask, p.x, p.y), kBlackRef);
        }
        for (int y = 0; y < 90; ++y)
            for (qsizetype at = qsizetype(width) * 3; at < g_pCaptureImage->GetRowBytes(); ++at)
                ASSERT_EQ(g_pCaptureImage->GetDibRow(y)[at], 0) << "padding of row " << y;
    }
}

TEST_F(CaptureTest, FreehandShapeWhitensOutsideTheOutline)
{
    QImage frozen(g_DisplayMetrics.virtualScreen.width(), g_DisplayMetrics.virtualScreen.height(),
                  QImage::Format_RGB32);
    frozen.fill(kFill);
    const std::vector<Point> points{{100, 100}, {110, 100}, {110, 104}, {104, 106}};
    sources.frozen = &frozen;
    sources.points = points;
    g_nCaptureMode = CAPTURE_FREEHAND;
    g_rcCapture = FreehandBoundingBox(points);
    CaptureByType(sources);
    ASSERT_EQ(g_pCaptureImage->m_nWidth, 11);
    ASSERT_EQ(g_pCaptureImage->m_nHeight, 7);
    const auto spans = FreehandRowSpans(points, g_rcCapture);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 11; ++x) {
            const bool inside = x >= spans[size_t(y)].left && x <= spans[size_t(y)].right;
            EXPECT_EQ(pixel(*g_pCaptureImage, x, y), inside ? colorRef(kFill) : kWhiteRef) << x << "," << y;
            EXPECT_EQ(pixel(*g_pCaptureMask, x, y), inside ? kBlackRef : kWhiteRef) << x << "," << y;
        }
    // The last row, the outline's lowest point, is part of the picture.
    EXPECT_EQ(pixel(*g_pCaptureImage, 4, 6), colorRef(kFill));
}

TEST_F(CaptureTest, AGrabThatThrowsEndsTheBusyStateAndStillCompletes)
{
    QImage frozen(64, 64, QImage::Format_RGB32);
    frozen.fill(kFill);
    sources.frozen = &frozen;
    sources.outlineGone = true;
    g_nCaptureMode = CAPTURE_FREEHAND;
    g_rcCapture = {0, 0, 10, 10};
    g_bCapturePending = true;
    CaptureByType(sources);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(g_bGrabBusy);
    EXPECT_FALSE(g_bCapturePending);
    // Nothing half made reaches the completion.
    EXPECT_FALSE(g_pCaptureImage->HasDIB());

    // The next request is served.
    sources.outlineGone = false;
    sources.points = {{0, 0}, {9, 9}};
    CaptureByType(sources);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(g_pCaptureImage->HasDIB());
}

TEST_F(CaptureTest, ARectangleOffTheScreenBecomesEmpty)
{
    const Rect screen = g_DisplayMetrics.virtualScreen;
    g_rcCapture = {screen.right + 10, 10, screen.right + 50, 40};
    ClampCaptureRect();
    EXPECT_TRUE(g_rcCapture.isEmpty());
    g_rcCapture = {-20, -10, 30, 40};
    ClampCaptureRect();
    EXPECT_EQ(g_rcCapture, (Rect{0, 0, 30, 40}));
}
