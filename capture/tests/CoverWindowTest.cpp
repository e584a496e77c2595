/*
 * Drives the cover window with real pointer and key input and checks what it selects. A test opens
 * the cover, sends input through xdotool while pumping Qt events, waits for the private message
 * that ends a selection, then reads the result from the global getters, which still answer after
 * the cover has closed. Input, window frames and item lookups use root window coordinates, but
 * selections count from the virtual screen's corner, hence the origin taken off in the tests. One
 * test passes the selection on to CaptureObject to show that both sides agree.
 */
#include "CaptureFixture.h"
#include "capture/Capture.h"
#include "capture/CaptureMode.h"
#include "capture/CompositionQueries.h"
#include "capture/CoverWindow.h"
#include "platform/framework/PrivateMessage.h"
#include "platform/x11/ScreenGrabber.h"
#include "platform/x11/tests/TestWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

using platform::Point;
using platform::Rect;
using platform::test::TestWindow;

namespace {

// Counts the "CoverWndCapture" messages that reach it.
class NotifyCounter : public QObject {
public:
    // Notes whether the cover was still open at the moment the message arrived, since the receiver
    // may start a grab at once and must not find the cover in the way. Other events go on to
    // QObject.
    bool event(QEvent* event) override
    {
        if (event->type() == platform::PrivateMessageEvent::eventType() &&
            static_cast<platform::PrivateMessageEvent*>(event)->message() == CoverWndCaptureMessage()) {
            ++count;
            openWhenNotified = IsCoverWindowOpen();
            return true;
        }
        return QObject::event(event);
    }
    int count = 0;
    // Starts as true so that a missing message can't pass for a cover closed in time.
    bool openWhenNotified = true;
};

}  // namespace

class CoverWindowTest : public CaptureTest {
protected:
    // A test that fails midway can leave the cover open. It has to close before notified is
    // destroyed, because the cover was given a pointer to it.
    void TearDown() override
    {
        CloseCoverWindow();
        CaptureTest::TearDown();
    }

    // Opens the cover and waits until it is on screen with the grabs taken.
    void open(int shape)
    {
        // The ASSERT macros return from this helper only, so a test goes on after a failure here,
        // though it is still marked as failed.
        ASSERT_TRUE(ShowCoverWindow(true, shape, &notified, itemLookup));
        QWidget* window = CoverWindowWidget();
        ASSERT_NE(window, nullptr);
        QElapsedTimer clock;
        clock.start();
        // Visibility comes with events, so the loop has to process them instead of sleeping; it
        // gives up after two seconds. The extra pump then leaves time for the grabs.
        while (!window->isVisible() && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        pump(150);
    }

    // Real input, then the events it caused.
    void input(const std::string& xdotoolArguments)
    {
        // xdotool runs as a process of its own and returns before Qt has seen the input. Without
        // the pump the next check would look at the state before it.
        ASSERT_TRUE(run("xdotool " + xdotoolArguments));
        pump(80);
    }

    static void pump(int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Returns as soon as one message is counted, or after three seconds without one. The count
    // must be back at 0 before a second selection in the same test, or this returns at once.
    void waitForNotification()
    {
        QElapsedTimer clock;
        clock.start();
        while (notified.count == 0 && clock.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    NotifyCounter notified;
    // No item lookup unless a test gives one: the picked window's rectangle.
    CoverItemLookup itemLookup;
};

TEST_F(CoverWindowTest, DragSelectsTheRectangleEitherWay)
{
    // The same corners in both orders must give the same rectangle, with left below right and top
    // below bottom.
    const struct {
        Point from, to;
    } drags[] = {{{120, 140}, {320, 260}}, {{320, 260}, {120, 140}}};
    for (const auto& drag : drags) {
        notified.count = 0;
        input("mousemove " + std::to_string(drag.from.x) + " " + std::to_string(drag.from.y));
        open(COVER_RECTANGLE);
        input("mousedown 1");
        // A stop on the way, so the drag is made of more than one move and only its end may count.
        input("mousemove 200 200");
        input("mousemove " + std::to_string(drag.to.x) + " " + std::to_string(drag.to.y));
        input("mouseup 1");
        waitForNotification();
        EXPECT_EQ(notified.count, 1);
        EXPECT_FALSE(notified.openWhenNotified);
        const Point origin = VirtualScreenOrigin();
        EXPECT_EQ(GetCoverSelectionRect(), Rect(120 - origin.x, 140 - origin.y, 320 - origin.x, 260 - origin.y));
        EXPECT_FALSE(IsCoverWindowOpen());
    }
    // The frozen screen stays for the grab.
    ASSERT_NE(GetFrozenScreen(), nullptr);
    EXPECT_EQ(GetFrozenScreen()->width(), g_DisplayMetrics.virtualScreen.width());
}

TEST_F(CoverWindowTest, EscapeClosesWithoutNotification)
{
    open(COVER_RECTANGLE);
    input("mousemove 100 100 mousedown 1");
    input("mousemove 200 180");
    // Escape comes while the button is still held down. The release that follows must not finish
    // the cancelled drag and send a message.
    input("keydown Escape");
    input("keyup Escape");
    EXPECT_FALSE(IsCoverWindowOpen());
    input("mouseup 1");
    pump(100);
    EXPECT_EQ(notified.count, 0);
}

TEST_F(CoverWindowTest, FreehandOutlineAndItsBoundingBox)
{
    open(COVER_FREEHAND);
    input("mousemove 100 100 mousedown 1");
    // With the start at (100, 100), x runs from 100 to 200 and y from 90 to 190. Right and bottom
    // are exclusive, so the box ends at 201 and 191.
    for (const char* to : {"150 90", "200 130", "160 190", "110 160"})
        input(std::string("mousemove ") + to);
    input("mouseup 1");
    waitForNotification();
    ASSERT_EQ(notified.count, 1);
    const Point origin = VirtualScreenOrigin();
    const std::vector<Point>& points = GetFreehandPoints();
    // The press and four moves give at least five points; the pointer may report more on the way,
    // so only the first and last are compared exactly.
    ASSERT_GE(points.size(), 5u);
    EXPECT_EQ(points.front(), Point(100 - origin.x, 100 - origin.y));
    EXPECT_EQ(points.back(), Point(110 - origin.x, 160 - origin.y));
    // The outline's last row and column belong to the box.
    EXPECT_EQ(GetCoverSelectionRect(), Rect(100 - origin.x, 90 - origin.y, 201 - origin.x, 191 - origin.y));

    // A click without a move selects nothing.
    notified.count = 0;
    open(COVER_FREEHAND);
    input("mousemove 300 300 click 1");
    waitForNotification();
    // An empty selection is still reported, so the receiver must test the rectangle before it
    // grabs.
    EXPECT_EQ(notified.count, 1);
    EXPECT_TRUE(GetCoverSelectionRect().isEmpty());
}

TEST_F(CoverWindowTest, PickingFindsTheWindowUnderAClickWithoutAMove)
{
    TestWindow first(Rect::fromXYWH(150, 150, 200, 150), 0x3366CC);
    TestWindow second(Rect::fromXYWH(500, 200, 220, 160), 0xCC6633);
    ASSERT_TRUE(first.isManaged() && second.isManaged());
    Rect firstFrame, secondFrame;
    ASSERT_TRUE(GetExtendedFrameBounds(first.id(), firstFrame));
    ASSERT_TRUE(GetExtendedFrameBounds(second.id(), secondFrame));
    const Point origin = VirtualScreenOrigin();
    // The frames come in root coordinates and are moved to the virtual screen's corner to match
    // the selection.
    firstFrame.offset(-origin.x, -origin.y);
    secondFrame.offset(-origin.x, -origin.y);

    // The window under the pointer is picked as soon as the cover opens.
    input("mousemove 250 220");
    open(COVER_PICK);
    // Nothing has been clicked yet: opening the cover was enough to pick the window.
    EXPECT_EQ(GetCoverSelectionWindow(), first.id());
    input("click 1");
    waitForNotification();
    EXPECT_EQ(GetCoverSelectionWindow(), first.id());
    EXPECT_EQ(GetCoverSelectionRect(), firstFrame);

    // The next selection starts with the window under the pointer, not the last one picked.
    notified.count = 0;
    // The pointer moves before the cover opens, so the second window has to be found without any
    // move over the cover.
    input("mousemove 600 280");
    open(COVER_PICK);
    input("click 1");
    waitForNotification();
    EXPECT_EQ(GetCoverSelectionWindow(), second.id());
    EXPECT_EQ(GetCoverSelectionRect(), secondFrame);
}

TEST_F(CoverWindowTest, PickedWindowPartlyOffTheScreenIsItsVisiblePart)
{
    const Rect screen = g_DisplayMetrics.virtualScreen;
    // The window starts 120 left of the right edge and is 240 wide, so about half of it hangs
    // over; downwards 200 of its 320 rows fit.
    TestWindow window(Rect::fromXYWH(screen.right - 120, screen.bottom - 200, 240, 320), 0x3366CC);
    ASSERT_TRUE(window.isManaged());
    Rect frame;
    ASSERT_TRUE(GetExtendedFrameBounds(window.id(), frame));
    // Some window managers push a window back onto the screen. The test would then show nothing,
    // so it stops here.
    ASSERT_GT(frame.right, screen.right) << "the window manager kept the window on the screen";
    ASSERT_GT(frame.bottom, screen.bottom) << "the window manager kept the window on the screen";

    input("mousemove " + std::to_string(screen.right - 60) + " " + std::to_string(screen.bottom - 150));
    open(COVER_PICK);
    input("click 1");
    waitForNotification();
    ASSERT_EQ(GetCoverSelectionWindow(), window.id());
    // The part on the screen is cut out in root coordinates first and then moved to the screen's
    // corner; the other order would cut at the wrong edges when that corner isn't (0, 0).
    Rect visible = frame.intersected(screen);
    visible.offset(-screen.left, -screen.top);
    EXPECT_EQ(GetCoverSelectionRect(), visible);
}

TEST_F(CoverWindowTest, ItemsReplaceTheWindowRectangleWithinIt)
{
    TestWindow window(Rect::fromXYWH(200, 200, 300, 200), 0x3366CC);
    ASSERT_TRUE(window.isManaged());
    std::vector<Point> asked;
    // Answers with a 60 x 20 item around the point asked for: (260, 260) gives one starting at
    // (250, 255). It lies inside the window, so it replaces the window's rectangle uncut.
    itemLookup = [&asked](platform::WindowId, Point at) -> std::optional<CoverItem> {
        asked.push_back(at);
        return CoverItem{Rect::fromXYWH(at.x - 10, at.y - 5, 60, 20), CoverItem::List};
    };
    input("mousemove 260 260");
    open(COVER_PICK);
    input("click 1");
    waitForNotification();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), Point(260, 260));
    const Point origin = VirtualScreenOrigin();
    EXPECT_EQ(GetCoverSelectionRect(), Rect::fromXYWH(250 - origin.x, 255 - origin.y, 60, 20));
    EXPECT_EQ(GetCoverSelectionWindow(), window.id());
}

// Monitors need not start at the root window's corner (one switched off, or
// placed apart): the cover, the frozen screen and the grabs share the desktop's
// corner as the display metrics have it.
TEST_F(CoverWindowTest, PickedWindowOnMonitorsAwayFromTheRootCornerIsCapturedWhole)
{
    const Rect root = g_DisplayMetrics.virtualScreen;
    // Moves the desktop's corner by (100, 60), so that code mixing root and desktop coordinates
    // would miss by that much. The fixture sets the rectangle again before each test, so it need
    // not be put back.
    g_DisplayMetrics.virtualScreen = {root.left + 100, root.top + 60, root.right, root.bottom};
    TestWindow window(Rect::fromXYWH(300, 250, 240, 160), 0x3366CC);
    ASSERT_TRUE(window.isManaged());
    Rect frame;
    ASSERT_TRUE(GetExtendedFrameBounds(window.id(), frame));

    input("mousemove 400 320");
    open(COVER_PICK);
    EXPECT_EQ(Rect::fromQRect(CoverWindowWidget()->geometry()), g_DisplayMetrics.virtualScreen);
    input("click 1");
    waitForNotification();
    ASSERT_EQ(GetCoverSelectionWindow(), window.id());
    // Hands the selection over as the capture expects it: the frozen screen as the source, with
    // the rectangle counted from that image's corner.
    sources.frozen = GetFrozenScreen();
    g_nCaptureMode = CAPTURE_OBJECT;
    g_rcCapture = GetCoverSelectionRect();
    g_hTargetWnd = GetCoverSelectionWindow();
    CaptureObject(sources);

    ASSERT_EQ(completions, 1);
    const XImage& picture = *g_pCaptureImage;
    const XImage& mask = *g_pCaptureMask;
    ASSERT_EQ(picture.m_nWidth, frame.width());
    ASSERT_EQ(picture.m_nHeight, frame.height());
    const Rect client = window.clientRect();
    // Both points lie two pixels inside the client area. Right and bottom are exclusive, so the
    // last pixel is at right - 1 and two further in is right - 3. A shifted grab would miss the
    // fill colour at one of them.
    for (const Point corner : {Point{client.left + 2, client.top + 2}, Point{client.right - 3, client.bottom - 3}}) {
        const Point at{corner.x - frame.left, corner.y - frame.top};
        EXPECT_EQ(pixel(picture, at.x, at.y), colorRef(0x3366CC)) << at.x << "," << at.y;
        // Black in the mask marks a pixel that belongs to the window.
        EXPECT_EQ(pixel(mask, at.x, at.y), kBlackRef) << at.x << "," << at.y;
    }
}

TEST(CoverWindowLook, DimmingAndFrameColours)
{
    QImage frozen(3, 1, QImage::Format_RGB32);
    frozen.setPixel(0, 0, qRgb(255, 255, 255));
    frozen.setPixel(1, 0, qRgb(0, 0, 0));
    frozen.setPixel(2, 0, qRgb(128, 64, 8));
    const QImage dimmed = DimmedScreen(frozen);
    // Each channel keeps seven eighths of its value, rounded down: 255 gives 223, 128 gives 112,
    // 64 gives 56 and 8 gives 7. Black stays black.
    EXPECT_EQ(dimmed.pixel(0, 0), qRgb(223, 223, 223));
    EXPECT_EQ(dimmed.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(dimmed.pixel(2, 0), qRgb(112, 56, 7));
    EXPECT_EQ(CoverFrameColor(CoverItem::List), 0xFF0000u);
    EXPECT_EQ(CoverFrameColor(CoverItem::Tree), 0x00FF00u);
    EXPECT_EQ(CoverFrameColor(CoverItem::Toolbar), 0x00FFFFu);
    EXPECT_EQ(CoverFrameColor(CoverItem::Other), 0x0000FFu);
}
