/*
 * Checks, on a live X display, which window a scrolling capture picks under the pointer and how it
 * describes that window. xdotool moves the real pointer, FindTargetUnderCursor leaves its result
 * in g_hTargetWnd, DescribeScrollTarget takes that window and fills g_ScrollCapture, and
 * ComputeScrollCaptureRect then sets g_rcCapture, so the calls have to come in that order. These
 * results are global, which is why the fixture resets the scroll state around each test. Expected
 * geometry comes from the windows themselves or from the line the helper program prints.
 */
#include "CaptureFixture.h"
#include "capture/ScreenRectSource.h"
#include "capture/ScrollCaptureArea.h"
#include "capture/ScrollCaptureState.h"
#include "platform/x11/CursorImage.h"
#include "platform/x11/ScrollTarget.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/tests/PrivateSessionBus.h"
#include "platform/x11/tests/TestWindow.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <sstream>

using platform::Point;
using platform::Rect;

namespace {

class ScrollTargetTest : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        ResetScrollCaptureState();
    }
    void TearDown() override { ResetScrollCaptureState(); }

    // An assertion in a static helper ends only the helper: if xdotool fails, the failure is
    // recorded, but the calling test runs on with the pointer where it was.
    static void pointAt(Point at)
    {
        ASSERT_TRUE(run("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y)));
    }
    // The target and its description with the pointer where it is.
    static void describeUnderPointer()
    {
        // The window has to be found first, because the description below is made for whatever
        // g_hTargetWnd then holds.
        FindTargetUnderCursor();
        const auto pointer = platform::PointerPosition(platform::X11Connection::shared());
        ASSERT_TRUE(pointer);
        DescribeScrollTarget(g_hTargetWnd, *pointer);
    }
    // Unsets the variables for the whole test process and does not put them back, so the tests
    // that call it get their answers from X windows alone.
    static void withoutAccessibilityBus()
    {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("AT_SPI_BUS_ADDRESS");
    }
};

// A short or malformed line puts the stream into its fail state, which sticks, so a caller can
// read several rectangles in a row and check the stream once.
Rect readRect(std::istringstream& in)
{
    int x = 0, y = 0, w = 0, h = 0;
    in >> x >> y >> w >> h;
    return Rect::fromXYWH(x, y, w, h);
}

}  // namespace

TEST_F(ScrollTargetTest, AccessibleTextViewAndListOfAQtProgram)
{
    platform::test::PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.join();

    QProcess helper;
    helper.setProcessEnvironment(bus.accessibleProgramEnvironment());
    helper.start(SCROLLABLE_HELPER, QStringList{});
    ASSERT_TRUE(helper.waitForStarted());
    ASSERT_TRUE(helper.waitForReadyRead(10000));
    std::istringstream facts(helper.readLine().toStdString());
    unsigned long window = 0;
    facts >> window;
    const Rect textView = readRect(facts), viewport = readRect(facts), list = readRect(facts);
    ASSERT_TRUE(facts) << "the helper said where its parts are";

    // The helper registers with the accessibility bus shortly after it shows.
    pointAt(viewport.center());
    QElapsedTimer clock;
    clock.start();
    // A vertical bar is the sign that the accessible parts can be seen; without one the
    // description is repeated every 100 ms for up to 10 seconds.
    do {
        describeUnderPointer();
        if (g_ScrollCapture.verticalBar)
            break;
        QThread::msleep(100);
    } while (clock.elapsed() < 10000);
    EXPECT_EQ(platform::ClientWindowOf(platform::X11Connection::shared(), g_hTargetWnd), window);
    ASSERT_TRUE(g_ScrollCapture.verticalBar);
    EXPECT_EQ(g_ScrollCapture.targetArea, textView);
    EXPECT_TRUE(g_ScrollCapture.controlClass);
    EXPECT_EQ(g_ScrollCapture.scrollBarWidth, g_ScrollCapture.verticalBar->width());
    ComputeScrollCaptureRect(13, LiveScreen());
    // Without its scroll bar, the toolbar and the status bar.
    EXPECT_EQ(g_rcCapture, viewport);

    pointAt(list.center());
    describeUnderPointer();
    EXPECT_EQ(g_ScrollCapture.targetArea, list);
    EXPECT_TRUE(g_ScrollCapture.controlClass);
    EXPECT_FALSE(g_ScrollCapture.browserClass);
    // The list has only four short entries and no bar to take off, so the capture rectangle stays
    // the whole list.
    ComputeScrollCaptureRect(13, LiveScreen());
    EXPECT_EQ(g_rcCapture, list);

    helper.kill();
    helper.waitForFinished();
}

TEST_F(ScrollTargetTest, WindowClassNavigatorIsABrowser)
{
    withoutAccessibilityBus();
    platform::test::TestWindow window(Rect::fromXYWH(260, 180, 300, 200), qRgb(40, 90, 160));
    ASSERT_TRUE(window.isManaged());
    pointAt(window.clientRect().center());
    describeUnderPointer();
    EXPECT_EQ(g_hTargetWnd, window.id());
    EXPECT_FALSE(g_ScrollCapture.browserClass);
    EXPECT_EQ(g_ScrollCapture.targetArea, window.clientRect());

    // Window and pointer stay as they are and only the window class changes, so the class alone
    // must turn browserClass on.
    ASSERT_TRUE(run("xdotool set_window --class Navigator " + std::to_string(window.id())));
    describeUnderPointer();
    EXPECT_TRUE(g_ScrollCapture.browserClass);
    EXPECT_FALSE(g_ScrollCapture.chromeClass);
    EXPECT_FALSE(g_ScrollCapture.controlClass);
}

TEST_F(ScrollTargetTest, XtermsAreaIsItsTerminalWindow)
{
    withoutAccessibilityBus();
    QProcess xterm;
    xterm.start("xterm", {"-name", "qvscrolltarget", "-geometry", "70x20+150+120"});
    ASSERT_TRUE(xterm.waitForStarted());
    QProcess search;
    // --sync makes xdotool wait for a visible match, and the 10-second limit keeps an xterm that
    // never appears from blocking the test.
    search.start("xdotool", {"search", "--sync", "--onlyvisible", "--classname", "qvscrolltarget"});
    ASSERT_TRUE(search.waitForFinished(10000));
    const unsigned long client = search.readAllStandardOutput().trimmed().split('\n').first().toULong();
    ASSERT_NE(client, 0u);
    const std::vector<unsigned long> children = platform::test::ChildWindows(client);
    ASSERT_EQ(children.size(), 1u) << "xterm has its one child window";
    const unsigned long terminal = children.front();
    platform::X11Connection& x = platform::X11Connection::shared();
    const auto terminalRect = platform::ClientRect(x, terminal);
    ASSERT_TRUE(terminalRect);

    pointAt(terminalRect->center());
    describeUnderPointer();
    EXPECT_EQ(g_hTargetWnd, terminal);
    EXPECT_EQ(g_ScrollCapture.targetArea, *terminalRect);
    xterm.kill();
    xterm.waitForFinished();
}

TEST_F(ScrollTargetTest, ChildWindowThreeLevelsDeepIsFound)
{
    platform::test::TestWindow top(Rect::fromXYWH(330, 220, 320, 240), qRgb(200, 200, 200));
    ASSERT_TRUE(top.isManaged());
    // The returned id is that of the innermost window; a search that stopped at the top window or
    // at a child in between would leave a different id in g_hTargetWnd.
    const unsigned long parent = platform::test::AddNestedChildWindows(top, 3);
    const auto deepest = platform::ClientRect(platform::X11Connection::shared(), parent);
    ASSERT_TRUE(deepest);
    pointAt(deepest->center());
    FindTargetUnderCursor();
    EXPECT_EQ(g_hTargetWnd, parent);
}
