/*
 * Checks the desktop queries against a live X server and window manager: screen geometry, window
 * rectangles and shapes, activation, cursor, pointer state, composition, stacking and menu
 * detection. Most tests create real windows and then query them through an X11Connection of their
 * own, so the answers come from the server and not from state shared with the window's creator.
 * Changes that pass through the window manager arrive late, so activation is awaited with
 * ActiveWindowBecomes. Expected rectangles are derived from what TestWindow reports, because the
 * window manager may place a window elsewhere than asked.
 */
#include "CompositingManager.h"
#include "TestWindow.h"
#include "platform/x11/Composition.h"
#include "platform/x11/CursorImage.h"
#include "platform/x11/DesktopGeometry.h"
#include "platform/x11/MenuWindows.h"
#include "platform/x11/OverrideRedirectWindow.h"
#include "platform/x11/PointerStateRequest.h"
#include "platform/x11/StripWindow.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/WindowStack.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/cursorfont.h>

using platform::Point;
using platform::Rect;
using platform::WindowId;
using platform::X11Connection;
using platform::test::TestWindow;

namespace {

constexpr QRgb kFill = 0x3366CC;

// Blocks until the shell command ends; only exit status 0 counts as success, so a missing program
// fails the calling test.
bool run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

// Grows the client rectangle by the frame extents, which come in the order left, right, top,
// bottom. With extents 1, 1, 20, 5, a client at (200, 150) sized 320x200 gives a frame from (199,
// 130) to (521, 355). Without extents the frame equals the client rectangle.
Rect expectedFrame(const TestWindow& window)
{
    const auto extents = window.frameExtents();
    Rect r = window.clientRect();
    if (extents) {
        r.left -= int32_t((*extents)[0]);
        r.right += int32_t((*extents)[1]);
        r.top -= int32_t((*extents)[2]);
        r.bottom += int32_t((*extents)[3]);
    }
    return r;
}

}  // namespace

TEST(DesktopGeometry, MonitorsCoverTheVirtualScreen)
{
    X11Connection x;
    ASSERT_TRUE(x.isOpen());
    const Rect screen = platform::VirtualScreenRect(x);
    EXPECT_EQ(screen.topLeft(), (Point{0, 0}));
    EXPECT_EQ(screen.width(), DisplayWidth(x.display(), x.screen()));
    const auto monitors = platform::Monitors(x);
    ASSERT_FALSE(monitors.empty());
    Rect all;
    // The union is the bounding box of all monitors, so this compares outer edges and would not
    // notice a gap between monitors.
    for (const auto& monitor : monitors)
        all = all.united(monitor.rect);
    EXPECT_EQ(all, screen);
    // An intersection that equals the inner rectangle proves that it lies wholly inside the
    // screen.
    EXPECT_EQ(screen.intersected(platform::PrimaryMonitorRect(x)), platform::PrimaryMonitorRect(x));
    const Rect work = platform::WorkArea(x);
    EXPECT_FALSE(work.isEmpty());
    EXPECT_EQ(screen.intersected(work), work);
}

TEST(WindowQueries, FrameAndClientRectanglesOfAManagedWindow)
{
    TestWindow window(Rect::fromXYWH(200, 150, 320, 200), kFill);
    ASSERT_TRUE(window.isManaged());
    X11Connection x;
    EXPECT_EQ(platform::ClientRect(x, window.id()), window.clientRect());
    EXPECT_EQ(platform::FrameRect(x, window.id()), expectedFrame(window));
    // Index 2 is the top extent. The zeros stand in for a missing property, so that case fails the
    // expectation instead of reading an empty optional.
    EXPECT_GT(window.frameExtents().value_or(std::vector<long>{0, 0, 0, 0})[2], 0) << "openbox draws a title bar";
    const WindowId frame = platform::TopLevelOf(x, window.id());
    // The frame is a separate window around the client, so the lookups below have to find the way
    // back from it.
    EXPECT_NE(frame, window.id());
    EXPECT_EQ(platform::ClientOf(x, frame), window.id());
    EXPECT_EQ(platform::ClientWindowOf(x, frame), window.id());
    EXPECT_FALSE(platform::WindowShape(x, window.id()).has_value());
    EXPECT_TRUE(platform::IsWindowViewable(x, window.id()));
    EXPECT_FALSE(platform::IsWindowMinimized(x, window.id()));
}

TEST(WindowQueries, ClientDrawnShadowIsLeftOut)
{
    TestWindow window(Rect::fromXYWH(200, 150, 320, 200), kFill);
    ASSERT_TRUE(window.isManaged());
    // The order is left, right, top, bottom, not that of Rect's fields. A 320x200 client therefore
    // shrinks to 298x186: 320 - 10 - 12 by 200 - 6 - 8.
    const long shadow[4] = {10, 12, 6, 8};
    XChangeProperty(window.display(), window.id(), XInternAtom(window.display(), "_GTK_FRAME_EXTENTS", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(shadow), 4);
    // The property has to reach the server before the other connection asks for the rectangle.
    XSync(window.display(), False);
    X11Connection x;
    Rect expected = window.clientRect();
    expected = {expected.left + 10, expected.top + 6, expected.right - 12, expected.bottom - 8};
    EXPECT_EQ(platform::ClientRect(x, window.id()), expected);
}

TEST(WindowQueries, AVanishedWindowIsAnOrdinaryFailure)
{
    X11Connection x;
    // The id outlives the inner scope, so the queries below name a window whose TestWindow object
    // is already destroyed.
    WindowId gone = 0;
    {
        TestWindow window(Rect::fromXYWH(100, 100, 50, 50), kFill);
        gone = window.id();
    }
    EXPECT_FALSE(platform::FrameRect(x, gone).has_value());
    EXPECT_FALSE(platform::ClientRect(x, gone).has_value());
    EXPECT_FALSE(platform::WindowShape(x, gone).has_value());
    EXPECT_EQ(platform::TopLevelOf(x, gone), 0u);
    EXPECT_FALSE(platform::IsWindowViewable(x, gone));
    platform::OverrideRedirectWindow shim(x, 0xFFFFFF);
    // A missing sibling makes showBelow report failure, yet the shim keeps its own window, as the
    // last check confirms.
    EXPECT_FALSE(shim.showBelow(gone, {0, 0, 10, 10}));
    // The connection goes on serving.
    EXPECT_FALSE(platform::VirtualScreenRect(x).isEmpty());
    EXPECT_NE(shim.id(), 0u);
}

TEST(WindowQueries, ShapeAndWindowAtPointFollowTheDisc)
{
    TestWindow window(Rect::fromXYWH(300, 200, 200, 200), kFill, true);
    ASSERT_TRUE(window.isManaged());
    X11Connection x;
    const auto shape = platform::WindowShape(x, window.id());
    ASSERT_TRUE(shape.has_value());
    const Rect client = window.clientRect();
    // The shape covers exactly the disc's pixels.
    for (int y = 0; y < client.height(); y += 7)
        for (int col = 0; col < client.width(); col += 7) {
            const Point p{client.left + col, client.top + y};
            const bool covered =
                std::any_of(shape->begin(), shape->end(), [p](const Rect& r) { return r.contains(p); });
            ASSERT_EQ(covered, window.inShape(col, y)) << col << "," << y;
        }
    // The centre belongs to the disc, while a point two pixels from the corner lies inside the
    // bounding rectangle but outside the shape, so the lookup must pass through there.
    EXPECT_EQ(platform::WindowAtPoint(x, {client.left + 100, client.top + 100}), window.id());
    EXPECT_NE(platform::WindowAtPoint(x, {client.left + 2, client.top + 2}), window.id());
}

namespace {

// The window manager may pass through "no active window" while it moves
// the focus, so the answer is awaited rather than read once.
bool ActiveWindowBecomes(X11Connection& x, WindowId expected)
{
    // 200 attempts with 10 ms pauses give the window manager about two seconds.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (platform::ActiveWindow(x) == expected)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

TEST(WindowQueries, ActivationIsRequestedThroughTheWindowManager)
{
    TestWindow first(Rect::fromXYWH(100, 100, 200, 150), kFill);
    TestWindow second(Rect::fromXYWH(400, 100, 200, 150), kFill);
    ASSERT_TRUE(first.isManaged() && second.isManaged());
    X11Connection x;
    ASSERT_TRUE(platform::RequestActivation(x, first.id()));
    EXPECT_TRUE(ActiveWindowBecomes(x, first.id()));
    // Switching to the second window after the first is confirmed active shows that a request
    // moves the focus, whichever window had it at the start.
    ASSERT_TRUE(platform::RequestActivation(x, second.id()));
    EXPECT_TRUE(ActiveWindowBecomes(x, second.id()));
}

TEST(CursorImage, TheShownCursorWithItsHotSpot)
{
    X11Connection x;
    Display* display = x.display();
    XSetWindowAttributes attributes{};
    // Override-redirect keeps the window at exactly (600, 400), so the pointer position (650, 450)
    // falls in its middle and the server shows its crosshair.
    attributes.override_redirect = True;
    attributes.cursor = XCreateFontCursor(display, XC_crosshair);
    const Window window = XCreateWindow(display, x.root(), 600, 400, 100, 100, 0, CopyFromParent, InputOutput,
                                        CopyFromParent, CWOverrideRedirect | CWCursor, &attributes);
    XMapWindow(display, window);
    // xdotool is a separate client; the server must have mapped the window before the pointer is
    // moved over it.
    XSync(display, False);
    ASSERT_TRUE(run("xdotool mousemove --sync 650 450"));
    const auto cursor = platform::CurrentCursorImage(x);
    ASSERT_TRUE(cursor.has_value());
    EXPECT_FALSE(cursor->image.isNull());
    EXPECT_TRUE(cursor->image.rect().contains(cursor->hotSpot.toQPoint()));
    EXPECT_NE(cursor->serial, 0u);
    EXPECT_EQ(cursor->pointer, (Point{650, 450}));
    EXPECT_EQ(platform::PointerPosition(x), (Point{650, 450}));
    XDestroyWindow(display, window);
    XFreeCursor(display, attributes.cursor);
}

// The answers wait while other requests go out on the connection and come
// back: each is the one asked for, taken once; answers never taken leave the
// connection as it was.
TEST(PointerStateRequest, AnswersWaitWhileTheConnectionIsUsed)
{
    TestWindow window(Rect::fromXYWH(300, 200, 200, 150), kFill);
    ASSERT_TRUE(window.isManaged());
    X11Connection x;
    ASSERT_TRUE(platform::RequestActivation(x, window.id()));
    ASSERT_TRUE(ActiveWindowBecomes(x, window.id()));
    ASSERT_TRUE(run("xdotool mousemove --sync 350 260"));
    {
        // Destroyed at once with neither answer taken; the requests that follow show that the
        // connection still matches replies correctly.
        platform::PointerStateRequest unread(x);
    }
    platform::PointerStateRequest request(x);
    // These two queries make their own round trips while the answers to request are still
    // outstanding.
    EXPECT_EQ(platform::ActiveWindow(x), window.id());
    EXPECT_EQ(platform::PointerPosition(x), (Point{350, 260}));
    const auto cursor = request.takeCursor();
    ASSERT_TRUE(cursor.has_value());
    EXPECT_FALSE(cursor->image.isNull());
    EXPECT_EQ(cursor->pointer, (Point{350, 260}));
    EXPECT_EQ(request.takeActiveWindow(), window.id());
    // A second take yields the empty values: no cursor and window 0.
    EXPECT_FALSE(request.takeCursor().has_value());
    EXPECT_EQ(request.takeActiveWindow(), 0u);
    // Ends with a checked section around an ordinary query, to show that the connection still
    // answers and raises no X error.
    x.beginChecked();
    EXPECT_EQ(platform::ActiveWindow(x), window.id());
    EXPECT_TRUE(x.syncWithoutErrors());
}

TEST(Composition, FollowsTheCompositingManager)
{
    X11Connection x;
    ASSERT_TRUE(x.isOpen());
    // Needs a display where no compositing manager is running at the start.
    EXPECT_FALSE(platform::CompositionManagerRunning(x));
    {
        platform::test::CompositingManager manager;
        ASSERT_TRUE(manager.running());
        EXPECT_TRUE(platform::CompositionManagerRunning(x));
    }
    // Can be asked at once, because the manager's destructor has waited for the selection to
    // become free.
    EXPECT_FALSE(platform::CompositionManagerRunning(x));
}

TEST(OverrideRedirectWindow, LiesDirectlyBelowTheWindowItBacks)
{
    TestWindow target(Rect::fromXYWH(250, 200, 200, 150), kFill);
    // Overlaps the target, so the stack holds another managed window that the backdrop could
    // wrongly end up next to.
    TestWindow other(Rect::fromXYWH(280, 230, 200, 150), kFill);
    ASSERT_TRUE(target.isManaged() && other.isManaged());
    X11Connection x;
    platform::OverrideRedirectWindow backdrop(x, 0xFFFFFF);
    const Rect frame = *platform::FrameRect(x, target.id());
    ASSERT_TRUE(backdrop.showBelow(target.id(), frame));
    // Stacking is compared with the target's top-level window, since the frame and not the client
    // is the root's child.
    EXPECT_TRUE(platform::test::IsDirectlyBelow(backdrop.id(), platform::TopLevelOf(x, target.id())));
    EXPECT_TRUE(platform::IsWindowViewable(x, backdrop.id()));
    backdrop.hide();
    EXPECT_FALSE(platform::IsWindowViewable(x, backdrop.id()));
}

// The snapshot strip and the backdrops bypass the window manager as menus
// do; the search for other programs' open menus must never take them.
TEST(MenuWindows, ThisProcessesOwnWindowsAreNeverTakenForMenus)
{
    X11Connection x;
    ASSERT_TRUE(x.isOpen());
    // Fetches a fresh list on each call, so each check sees the windows as they are at that
    // moment.
    const auto listed = [&x](WindowId window) {
        const std::vector<platform::MenuWindow> menus = platform::OpenMenuWindows(x);
        return std::any_of(menus.begin(), menus.end(), [window](const auto& menu) { return menu.window == window; });
    };

    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    // Created on the same connection as the strip and the backdrop, but without their classes. It
    // must be listed, so leaving out windows merely because they belong to this connection would
    // fail the test.
    const Window foreign = XCreateWindow(x.display(), x.root(), 40, 40, 60, 80, 0, CopyFromParent, InputOutput,
                                         CopyFromParent, CWOverrideRedirect, &attributes);
    XMapWindow(x.display(), foreign);
    platform::StripWindow strip(x, false);
    QImage picture(90, 20, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    strip.setPicture(picture, qRgb(255, 0, 255));
    strip.place(Rect::fromXYWH(200, 40, 90, 20), 0);
    platform::OverrideRedirectWindow backdrop(x, 0xFFFFFF);
    TestWindow target(Rect::fromXYWH(250, 200, 200, 150), kFill);
    ASSERT_TRUE(backdrop.showBelow(target.id(), *platform::FrameRect(x, target.id())));
    // Makes the server process the requests sent so far on this connection before the windows are
    // listed.
    XSync(x.display(), False);

    EXPECT_TRUE(listed(foreign)) << "a window of no type that bypasses the window manager is a menu";
    EXPECT_FALSE(listed(strip.id()));
    EXPECT_FALSE(listed(backdrop.id()));
    XDestroyWindow(x.display(), foreign);
    XSync(x.display(), False);
}
