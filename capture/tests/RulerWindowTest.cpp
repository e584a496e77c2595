#include "capture/RulerWnd.h"
#include "platform/x11/DesktopGeometry.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/tests/TestWindow.h"
#include "settings/SettingsLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

QString Xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(15000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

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

// A real xterm, framed by the harness's window manager, made active.
class ActiveXterm {
public:
    ActiveXterm()
    {
        const QString title = QStringLiteral("ruler-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_process.start(QStringLiteral("xterm"),
                        {QStringLiteral("-geometry"), QStringLiteral("60x15+300+200"), QStringLiteral("-title"), title,
                         QStringLiteral("-e"), QStringLiteral("sleep"), QStringLiteral("120")});
        m_process.waitForStarted(5000);
        m_window = Xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"), title})
                       .section(QLatin1Char('\n'), 0, 0)
                       .toULong();
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_window)});
        platform::test::WaitForActiveWindow(m_window);
    }
    ~ActiveXterm()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    platform::WindowId id() const { return m_window; }

private:
    QProcess m_process;
    platform::WindowId m_window = 0;
};

long StackIndex(platform::WindowId window)
{
    const std::vector<unsigned long> order = platform::test::RootStackingOrder();
    const auto at = std::find(order.begin(), order.end(), window);
    return at == order.end() ? -1 : long(at - order.begin());
}

TEST(RulerWindow, LiesBelowTheActiveXtermOverTheWorkAreaShapedToItsStripsAndFollowsIt)
{
    platform::X11Connection& x = platform::X11Connection::shared();
    ASSERT_TRUE(x.isOpen()) << "no display";
    ActiveXterm xterm;
    ASSERT_NE(xterm.id(), 0u);
    CRulerWnd ruler;
    ASSERT_TRUE(ruler.CreateRuler());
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

    std::optional<platform::Rect> frame = platform::FrameRect(x, xterm.id());
    ASSERT_TRUE(frame);
    ASSERT_TRUE(WaitFor([&] { return ruler.Placement().x == frame->left - work.left; }));
    EXPECT_EQ(ruler.Placement().width, frame->width());

    Xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(xterm.id()), QStringLiteral("420"),
             QStringLiteral("260")});
    ASSERT_TRUE(WaitFor([&] {
        frame = platform::FrameRect(x, xterm.id());
        return frame && ruler.Placement().x == frame->left - work.left && ruler.Placement().y == frame->top - work.top;
    }));
    EXPECT_EQ(ruler.Placement().height, frame->height());

    // A right click cycles the scale; a left click activates the ruler, which
    // goes on measuring the xterm.
    g_nRulerMode = 0;
    const QString stripX = QString::number(work.left + 150);
    const QString stripY = QString::number(work.top + 4);
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), stripX, stripY, QStringLiteral("click"),
             QStringLiteral("3")});
    EXPECT_TRUE(WaitFor([] { return g_nRulerMode == 1; }));
    const RulerPlacement measured = ruler.Placement();
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    // Whether or not the window manager hands the ruler the focus, ten ticks later it measures the xterm.
    WaitFor([&] { return platform::ActiveWindow(x) != xterm.id(); }, 1000);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, CRulerWnd::kTimerMs);
    EXPECT_EQ(ruler.Placement(), measured);
    g_nRulerMode = 0;
}

}  // namespace
