#include "capture/RulerWnd.h"
#include "platform/x11/DesktopGeometry.h"
#include "platform/x11/ScreenGrabber.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/tests/ActiveXterm.h"
#include "platform/x11/tests/TestWindow.h"
#include "platform/x11/tests/Xdotool.h"
#include "settings/SettingsLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <functional>

namespace {

using platform::test::xdotool;

bool WaitFor(const std::function<bool()>& condition, int ms = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

using platform::test::ActiveXterm;

// The columns of the top strip, as the screen shows it, that carry the
// highlight in the rows above the ticks: [first, last + 1).
std::pair<int, int> HighlightedSpan(const platform::Rect& work, QColor highlight)
{
    const QImage strip =
        platform::ScreenGrabber::shared().grabToImage({work.left, work.top, work.right, work.top + 10});
    int first = -1, last = -1;
    for (int x = 10; x < strip.width(); ++x) {
        for (int y = 0; y < 7; ++y) {
            if (strip.pixel(x, y) == highlight.rgb()) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {work.left + first, work.left + last + 1};
}

long StackIndex(platform::WindowId window)
{
    const std::vector<unsigned long> order = platform::test::RootStackingOrder();
    const auto at = std::find(order.begin(), order.end(), window);
    return at == order.end() ? -1 : long(at - order.begin());
}

// A ruler made while a real xterm is the active window.
class RulerWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.isOpen()) << "no display";
        ASSERT_NE(xterm.id(), 0u);
        ASSERT_TRUE(ruler.CreateRuler());
    }

    platform::X11Connection& x = platform::X11Connection::shared();
    ActiveXterm xterm;
    CRulerWnd ruler;
};

TEST_F(RulerWindow, LiesBelowTheActiveXtermOverTheWorkAreaShapedToItsStripsAndFollowsIt)
{
    const platform::WindowId own = platform::TopLevelOf(x, ruler.winId());
    ASSERT_TRUE(WaitFor([&] { return ruler.isVisible() && platform::IsWindowViewable(x, ruler.winId()); }));

    const platform::Rect work = platform::WorkArea(x);
    const std::optional<platform::Rect> area = platform::FrameRect(x, ruler.winId());
    ASSERT_TRUE(area);
    EXPECT_EQ(*area, work);
    EXPECT_LT(StackIndex(own), StackIndex(platform::TopLevelOf(x, xterm.id())));
    const auto shape = platform::WindowShape(x, ruler.winId());
    ASSERT_TRUE(shape);
    long covered = 0;
    for (const platform::Rect& part : *shape)
        covered += long(part.width()) * part.height();
    EXPECT_EQ(covered, long(work.width()) * 10 + long(work.height() - 10) * 10);

    // No taskbar entry, no pager image, below the others.
    const std::vector<unsigned long> states = x.property32(ruler.winId(), "_NET_WM_STATE", XA_ATOM);
    for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_BELOW"})
        EXPECT_NE(std::find(states.begin(), states.end(), x.atom(state)), states.end()) << state;

    std::optional<platform::Rect> frame = platform::FrameRect(x, xterm.id());
    ASSERT_TRUE(frame);
    ASSERT_TRUE(WaitFor([&] { return ruler.Placement().x == frame->left - work.left; }));
    EXPECT_EQ(ruler.Placement().width, frame->width());
    const QColor highlight = ruler.palette().color(QPalette::Highlight);
    EXPECT_TRUE(WaitFor([&] { return HighlightedSpan(work, highlight) == std::pair(frame->left, frame->right); }))
        << "the top strip on the screen does not span the xterm's frame";

    xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(xterm.id()), QStringLiteral("420"),
             QStringLiteral("260")});
    frame = platform::FrameRect(x, xterm.id());
    ASSERT_TRUE(frame);
    // A few ticks of the ruler's timer.
    EXPECT_TRUE(WaitFor([&] { return HighlightedSpan(work, highlight) == std::pair(frame->left, frame->right); },
                        8 * CRulerWnd::kTimerMs))
        << "the top strip did not follow the move";
    ASSERT_TRUE(WaitFor([&] {
        return ruler.Placement().x == frame->left - work.left && ruler.Placement().y == frame->top - work.top;
    }));
    EXPECT_EQ(ruler.Placement().height, frame->height());

    // A right click cycles the scale; a left click activates the ruler, which
    // goes on measuring the xterm.
    g_nRulerMode = 0;
    const QString stripX = QString::number(work.left + 150);
    const QString stripY = QString::number(work.top + 4);
    // From elsewhere, so that the pointer really moves onto the strip.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(work.left + 700),
             QString::number(work.top + 600)});
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), stripX, stripY, QStringLiteral("click"),
             QStringLiteral("3")});
    EXPECT_TRUE(WaitFor([] { return g_nRulerMode == 1; }));
    const RulerPlacement measured = ruler.Placement();
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    // Whether or not the window manager hands the ruler the focus, ten ticks later it measures the xterm.
    WaitFor([&] { return platform::ActiveWindow(x) != xterm.id(); }, 1000);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, CRulerWnd::kTimerMs);
    EXPECT_EQ(ruler.Placement(), measured);
    g_nRulerMode = 0;
}

// Maximised, the followed window hides the ruler; moved, it shows it again.
// A new capture resolution redraws the inch scale at once.
TEST_F(RulerWindow, HidesForAMaximisedWindowAndRedrawsAtANewResolution)
{
    ASSERT_TRUE(WaitFor([&] { return platform::IsWindowViewable(x, ruler.winId()); }));

    auto wmctrl = [&](const QString& change) {
        QProcess tool;
        tool.start(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(xterm.id()),
                                              QStringLiteral("-b"), change});
        tool.waitForFinished(15000);
    };
    wmctrl(QStringLiteral("add,maximized_vert,maximized_horz"));
    EXPECT_TRUE(WaitFor([&] { return !platform::IsWindowViewable(x, ruler.winId()); }))
        << "the ruler stayed over a maximised window's desktop";
    // Restored to where it was, the window has not moved: the ruler comes
    // back with the next move.
    wmctrl(QStringLiteral("remove,maximized_vert,maximized_horz"));
    xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(xterm.id()), QStringLiteral("350"),
             QStringLiteral("240")});
    ASSERT_TRUE(WaitFor([&] { return platform::IsWindowViewable(x, ruler.winId()); }));

    // At 96 dpi a long tick marks each half inch (48 pixels); at 192 dpi
    // that place holds a quarter inch's short tick.
    const platform::Rect work = platform::WorkArea(x);
    const std::optional<platform::Rect> frame = platform::FrameRect(x, xterm.id());
    ASSERT_TRUE(frame);
    const QColor line = ruler.palette().color(QPalette::Dark);
    auto longTickAtHalfInch = [&] {
        const QImage strip = platform::ScreenGrabber::shared().grabToImage(
            {frame->left + 48, work.top + 7, frame->left + 49, work.top + 8});
        return strip.pixel(0, 0) == line.rgb();
    };
    g_nRulerMode = 1;
    ruler.SetResolution(96);
    EXPECT_TRUE(WaitFor(longTickAtHalfInch));
    ruler.SetResolution(192);
    EXPECT_TRUE(WaitFor([&] { return !longTickAtHalfInch(); })) << "the scale kept its old resolution";
    g_nRulerMode = 0;
}

}  // namespace
