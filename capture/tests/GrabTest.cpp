/*
 * Checks what the grab leaves in the globals g_pCaptureImage and g_pCaptureMask, where black in
 * the mask marks a captured pixel and white one left out. Most tests set the mode, g_rcCapture and
 * the fixture's sources, call CaptureByType and then read picture, mask and completion count, so
 * the request must be in place before the call. The cursor rules and the clamping are tested by
 * calling their functions directly. Screen grabs read a real window, while freehand grabs read a
 * frozen QImage and are compared with a second fill computed here.
 */
#include "CaptureFixture.h"
#include "capture/Capture.h"
#include "capture/CaptureDib.h"
#include "capture/CaptureMode.h"
#include "capture/FreehandShape.h"
#include "platform/imaging/MemoryBlock.h"
#include "platform/x11/DesktopGeometry.h"
#include "platform/x11/tests/TestWindow.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using platform::Point;
using platform::Rect;

namespace {

// Its three bytes differ, so a picture with red and blue swapped does not pass for the right
// colour.
constexpr uint32_t kFill = 0x3366CC;

// An 8 x 8 red cursor with its hot spot at (2, 3).
platform::CursorImage redCursor()
{
    platform::CursorImage cursor;
    cursor.image = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
    // qRgb gives full alpha, so all 64 pixels replace what lies under them and can be counted by
    // exact colour.
    cursor.image.fill(qRgb(255, 0, 0));
    // The two offsets differ so that exchanging x and y would move the cursor visibly.
    cursor.hotSpot = {2, 3};
    cursor.serial = 1;
    return cursor;
}

}  // namespace

TEST_F(CaptureTest, CursorIsDrawnByTheCaptureRules)
{
    // (150, 160) lies inside `around` with room for the whole cursor, and outside the rectangle
    // that starts at (200, 200).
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
        // On plain white a red pixel can only come from the cursor.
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
            // In `around` the pointer is at (50, 60), so the cursor's top-left pixel is (48, 57).
            // Its left neighbour (47, 57) must still be white, which fixes the column exactly.
            EXPECT_EQ(pixel(picture, 150 - c.rect.left - 3, 160 - c.rect.top - 3), kWhiteRef) << c.name;
        }
    }
}

TEST_F(CaptureTest, PointerCaptureAtTheScreenEdgeIsStill32By32)
{
    const Rect screen = g_DisplayMetrics.virtualScreen;
    // The last column of the screen: a 32-pixel square from here reaches 31 columns past the edge,
    // and neither the rectangle nor the picture may be cut down to fit.
    ASSERT_TRUE(run("xdotool mousemove --sync " + std::to_string(screen.right - 1) + " 100"));
    g_hCaptureCursor = redCursor();
    g_nCaptureMode = CAPTURE_POINTER;
    CaptureByType(sources);
    EXPECT_EQ(g_rcCapture, Rect::fromXYWH(screen.right - 1, 100, 32, 32));
    ASSERT_EQ(g_pCaptureImage->m_nWidth, 32);
    ASSERT_EQ(g_pCaptureImage->m_nHeight, 32);
    EXPECT_EQ(pixel(*g_pCaptureImage, 0, 0), colorRef(0xFF0000));
    // The cursor covers 0 to 7 both ways, so (8, 8) is the first pixel diagonally beyond it and
    // shows the background.
    EXPECT_EQ(pixel(*g_pCaptureImage, 8, 8), kWhiteRef);
    EXPECT_EQ(pixel(*g_pCaptureMask, 31, 31), kBlackRef);
}

TEST_F(CaptureTest, ScreenGrabShowsTheScreenWithAFullMask)
{
    // 121 pixels make 363 bytes a 24-bit row: the DIB rows carry a padding
    // byte, which the grab does not write and which must read as 0. A picture
    // for the editor alone is grabbed in opaque 32-bit rows.
    for (const auto& [width, sendClip] : {std::pair{120, 1}, {121, 1}, {121, 0}}) {
        SCOPED_TRACE(std::to_string(width) + (sendClip ? " to the clipboard too" : " to the editor alone"));
        g_CaptureSettings.sendClip = sendClip;
        platform::test::TestWindow window(Rect::fromXYWH(300, 200, width, 90), kFill);
        ASSERT_TRUE(window.isManaged());
        // The grab reads the real screen, so a window still covered would give another window's
        // pixels.
        ASSERT_TRUE(window.waitUntilUncovered());
        g_nCaptureMode = CAPTURE_SCREEN;
        g_rcCapture = window.clientRect();
        // The fixture lives through all three rounds, so the count starts again for each.
        completions = 0;
        {
            // Let go dirty just before, so the picture is likely to get its bytes.
            const size_t rowBytes = (size_t(width) * 3 + 3) / 4 * 4;
            // For 121 pixels the size works out as 363 + 3 = 366, divided by 4 is 91, times 4 is
            // 364: one padding byte a row. It has the size of the 24-bit picture's rows, so the
            // allocator may hand the same bytes out again once this scope ends.
            const platform::MemoryBlock dirty = platform::MemoryBlock::allocateForOverwrite(rowBytes * 90);
            std::fill_n(dirty.data(), dirty.size(), uint8_t(0xEE));
        }
        CaptureByType(sources);
        ASSERT_EQ(completions, 1);
        // The busy state must last through the completion and be over when CaptureByType returns.
        EXPECT_TRUE(busyAtCompletion);
        EXPECT_FALSE(g_bGrabBusy);
        ASSERT_EQ(g_pCaptureImage->m_nWidth, width);
        const int bits = g_pCaptureImage->m_nBitsPerPixel;
        ASSERT_EQ(bits, sendClip ? 24 : 32);
        for (const Point p : {Point{0, 0}, Point{width - 1, 89}, Point{60, 45}}) {
            EXPECT_EQ(pixel(*g_pCaptureImage, p.x, p.y), colorRef(kFill));
            EXPECT_EQ(pixel(*g_pCaptureMask, p.x, p.y), kBlackRef);
            if (bits == 32) {
                EXPECT_EQ(g_pCaptureImage->GetDibRow(p.y)[4 * p.x + 3], 0xFF) << "alpha";
            }
        }
        // Starts at the first byte after the pixels: byte 363 of 364 for 121 pixels in 24 bits.
        // Where the pixels fill the row, as with 120 pixels or 32-bit rows, there is nothing to
        // check.
        for (int y = 0; y < 90; ++y)
            for (qsizetype at = qsizetype(width) * (bits / 8); at < g_pCaptureImage->GetRowBytes(); ++at)
                ASSERT_EQ(g_pCaptureImage->GetDibRow(y)[at], 0) << "padding of row " << y;
    }
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// count + 1 points on a circle from `from` degrees over `sweep` degrees.
std::vector<Point> Arc(Point centre, double radius, double from, double sweep, int count)
{
    std::vector<Point> points;
    for (int i = 0; i <= count; ++i) {
        const double a = (from + sweep * i / count) * kPi / 180;
        // The sine is subtracted because rows count downwards, so angles run anticlockwise on the
        // screen: 90 degrees is above the centre. Both ends are included, so a sweep of 360
        // repeats the first point at the end.
        points.push_back(
            {centre.x + int(std::lround(radius * std::cos(a))), centre.y - int(std::lround(radius * std::sin(a)))});
    }
    return points;
}

// A figure eight lying on its side, its two loops drawn in one stroke.
std::vector<Point> FigureEight(Point centre, double size, int count)
{
    std::vector<Point> points;
    // Stops one step short of the full turn and leaves the last gap to the closing edge. The
    // stroke passes the centre at t = 0 and again at t = pi, and runs round its two loops in
    // opposite directions.
    for (int i = 0; i < count; ++i) {
        const double t = 2 * kPi * i / count;
        points.push_back(
            {centre.x + int(std::lround(size * std::sin(t))), centre.y + int(std::lround(size / 2 * std::sin(2 * t)))});
    }
    return points;
}

// Points alternately on an outer and an inner circle; step 2 over five
// points draws a pentagram that crosses itself.
std::vector<Point> Star(Point centre, double outer, double inner, int count, int step = 1)
{
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        // With step 2 over five points k runs 0, 2, 4, 1, 3, visiting each corner once. A step
        // sharing a factor with count would repeat some points and miss others.
        const int k = (i * step) % count;
        const double r = k % 2 && inner > 0 ? inner : outer;
        const double a = (90 + 360.0 * k / count) * kPi / 180;
        points.push_back({centre.x + int(std::lround(r * std::cos(a))), centre.y - int(std::lround(r * std::sin(a)))});
    }
    return points;
}

// The distance from p to the segment a-b.
double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    // Clamping keeps the nearest point between the ends. A segment of no length, such as the
    // closing edge of the full circle, would divide by zero, so its distance is taken to a.
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

}  // namespace

// The mask against an independent fill of the closed outline: QPainter's
// winding fill of a path through the pixel centres. On the outline's own
// pixels the two may round differently; everywhere else they agree.
TEST_F(CaptureTest, FreehandMaskIsTheWholeClosedOutlineFilled)
{
    QImage frozen(g_DisplayMetrics.virtualScreen.width(), g_DisplayMetrics.virtualScreen.height(),
                  QImage::Format_RGB32);
    frozen.fill(kFill);
    // Only a pointer is kept, so the image must outlive the grabs below.
    sources.frozen = &frozen;
    g_nCaptureMode = CAPTURE_FREEHAND;
    const Point c{200, 150};
    const struct Case {
        const char* name;
        std::vector<Point> points;
    } cases[] = {
        {"three quarters of a circle", Arc(c, 60, 0, 270, 270)},
        {"three quarters, fast: few points", Arc(c, 60, 30, 270, 6)},
        {"half a circle", Arc(c, 50, 200, 180, 90)},
        {"closed circle", Arc(c, 40, 0, 360, 120)},
        {"figure eight", FigureEight(c, 70, 90)},
        {"ten-point star", Star(c, 70, 28, 10)},
        {"pentagram drawn in one sweep", Star(c, 70, 0, 5, 2)},
        {"a line", {{100, 100}, {180, 140}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::vector<Point>& points = k.points;
        sources.points = points;
        g_rcCapture = FreehandBoundingBox(points);
        const Rect box = g_rcCapture;
        CaptureByType(sources);
        ASSERT_EQ(g_pCaptureMask->m_nWidth, box.width());
        ASSERT_EQ(g_pCaptureMask->m_nHeight, box.height());

        QImage expected(box.width(), box.height(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainterPath path;
        std::vector<QPointF> outline;
        for (const Point& p : points)
            outline.emplace_back(p.x - box.left + 0.5, p.y - box.top + 0.5);
        path.moveTo(outline.front());
        for (const QPointF& p : outline)
            path.lineTo(p);
        path.closeSubpath();
        // The middle of the pentagram is wound round twice; an odd-even fill would leave it as a
        // hole.
        path.setFillRule(Qt::WindingFill);
        {
            // The scope ends the painter before the image is read. Without antialiasing it leaves
            // pure black and white, so comparing with exact black is enough.
            QPainter painter(&expected);
            painter.fillPath(path, Qt::black);
        }
        int farMismatches = 0;
        int inside = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x) {
                const bool masked = pixel(*g_pCaptureMask, x, y) == kBlackRef;
                inside += masked;
                // Picture and mask must agree at every pixel: the frozen colour inside, white
                // outside.
                EXPECT_EQ(pixel(*g_pCaptureImage, x, y), masked ? colorRef(kFill) : kWhiteRef);
                if (masked == (expected.pixel(x, y) == qRgb(0, 0, 0)))
                    continue;
                // A mismatch counts only away from the outline, the closing edge included. The
                // line case depends on this: its path encloses no area, so the pixels of the
                // stroke differ from the expected image yet lie close to the segment.
                double nearest = 1e9;
                for (size_t i = 0; i < outline.size(); ++i)
                    nearest = std::min(
                        nearest, DistanceToSegment({x + 0.5, y + 0.5}, outline[i], outline[(i + 1) % outline.size()]));
                if (nearest > 1.5)
                    ++farMismatches;
            }
        EXPECT_EQ(farMismatches, 0);
        for (const Point& p : points)
            EXPECT_EQ(pixel(*g_pCaptureMask, p.x - box.left, p.y - box.top), kBlackRef) << "the stroke itself";
        EXPECT_GT(inside, 0);
    }
}

TEST_F(CaptureTest, AGrabThatThrowsEndsTheBusyStateAndStillCompletes)
{
    QImage frozen(64, 64, QImage::Format_RGB32);
    frozen.fill(kFill);
    sources.frozen = &frozen;
    sources.outlineGone = true;
    g_nCaptureMode = CAPTURE_FREEHAND;
    g_rcCapture = {0, 0, 10, 10};
    // Set beforehand so that the check below can see it being cleared.
    g_bCapturePending = true;
    CaptureByType(sources);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(g_bGrabBusy);
    EXPECT_FALSE(g_bCapturePending);
    // Nothing half made reaches the completion.
    EXPECT_FALSE(g_pCaptureImage->HasDIB());

    // The next request is served.
    sources.outlineGone = false;
    // The bounding box of these points, right and bottom exclusive, is the 10 by 10 rectangle set
    // above.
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
    // Partly off the screen, only the outlying sides move: left from -20 to 0 and top from -10 to
    // 0, while right and bottom stay.
    g_rcCapture = {-20, -10, 30, 40};
    ClampCaptureRect();
    EXPECT_EQ(g_rcCapture, (Rect{0, 0, 30, 40}));
}
