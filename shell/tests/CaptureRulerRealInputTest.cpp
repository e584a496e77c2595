/*
 * Runs the whole program on an X11 display and drives it with real pointer input through xdotool.
 * The ruler is chosen from the ribbon's menu, its place and stacking are compared with an active
 * xterm, and a right click changes its scale. The program is then closed and started a second time
 * against the same in-memory settings, to see that both values were kept. Since input and window
 * changes arrive asynchronously, most steps are followed by a wait for a condition.
 */
#include "common/CommandIds.h"
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "platform/x11/DesktopGeometry.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/tests/ActiveXterm.h"
#include "platform/x11/tests/TestWindow.h"
#include "settings/SettingsLoader.h"
#include "shell/XMainFrame.h"
#include "shell/XQuorvaneApp.h"
#include "shell/tests/RealInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString kRunState = QStringLiteral("RunState");

// Gives null until the ruler has been created, so callers poll it rather than expect a window at
// once.
QWidget* RulerWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("Zelmo.RulerWnd"))
            return top;
    return nullptr;
}

// Takes screen coordinates. The wait between the move and the click lets the program handle the
// pointer's arrival before the button goes down; "1" is the left button and "3" the right.
void ClickAt(QPoint global, const char* button = "1")
{
    xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
    QTest::qWait(100);
    xdotool({QStringLiteral("click"), QString::fromLatin1(button)});
}

// The ribbon's Views menu, opened and the Capture Ruler item chosen, as the
// user does.
void ChooseCaptureRuler(XMainFrame& frame)
{
    // Goes through the visible buttons until one has a menu holding the command, so the search
    // depends on the command's id and not on a caption.
    for (QToolButton* button : frame.findChildren<QToolButton*>()) {
        QMenu* menu = button->menu();
        if (!button->isVisible() || !menu)
            continue;
        const QList<QAction*> actions = menu->actions();
        const auto item = std::find_if(actions.begin(), actions.end(),
                                       [&](QAction* a) { return frame.commands().commandOf(a) == ID_CAPTURE_RULER; });
        if (item == actions.end())
            continue;
        // The menu runs a loop of its own while it is open: the item is
        // chosen from inside it.
        QTimer chooser;
        chooser.setInterval(50);
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            if (!menu->isVisible())
                return;
            // Stopped before the click, so the item is clicked once even if the timer would come
            // due again while the click waits.
            chooser.stop();
            ClickAt(menu->mapToGlobal(menu->actionGeometry(*item).center()));
        });
        // Started before the button is clicked, because the timer has to be running already when
        // the menu enters its own loop.
        chooser.start();
        ClickAt(button->mapToGlobal(button->rect().center()));
        // A stopped timer only says that the click on the item was started; the menu must also
        // have closed before the choice counts as made.
        ASSERT_TRUE(waitFor([&] { return !chooser.isActive() && !menu->isVisible(); }))
            << "the Views menu did not open";
        return;
    }
    FAIL() << "no Views menu with the Capture Ruler";
}

// Gives the window's place in the root's stacking order, where a smaller index lies further down,
// or -1 if it is not listed. In an order of 11, 22, 33 the window 22 has index 1.
long StackIndex(platform::WindowId window)
{
    const std::vector<unsigned long> order = platform::test::RootStackingOrder();
    const auto at = std::find(order.begin(), order.end(), window);
    return at == order.end() ? -1 : long(at - order.begin());
}

// The whole program: the Views menu's Capture Ruler, with an xterm active,
// puts the ruler below it, measuring it; a right click changes the scale,
// which the next run keeps along with the ruler itself.
TEST(CaptureRulerRealInputTest, TheCommandShowsTheRulerAndItsScaleOutlivesTheProgram)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 display harness";
    platform::X11Connection& x = platform::X11Connection::shared();
    platform::setUserSettings(platform::SettingsStore::inMemory());
    platform::SettingsStore& settings = platform::userSettings();
    // Both values start at 0, so the 1s read after the exit must have been written by this run.
    settings.writeInt(kRunState, QStringLiteral("RulerMode"), 0);
    settings.writeInt(kRunState, QStringLiteral("CaptureRuler"), 0);
    platform::MessageRecorder messages;
    const platform::Rect work = platform::WorkArea(x);
    platform::test::ActiveXterm xterm(QStringLiteral("50x10+400+300"));
    ASSERT_NE(xterm.id(), 0u);
    {
        XQuorvaneApp app({QStringLiteral("quorvane")});
        ASSERT_TRUE(app.InitInstance());
        XMainFrame& frame = *app.GetMainFrame();
        frame.showNormal();
        frame.setGeometry(work.left + 60, work.top + 120, 1780, 700);
        ASSERT_TRUE(waitFor([&] { return frame.isVisible(); }));
        ChooseCaptureRuler(frame);
        // A fatal failure inside the helper ends only the helper, so the test has to look for it
        // and stop here itself.
        if (testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([] { return RulerWindow() != nullptr; }));
        QWidget& ruler = *RulerWindow();
        // The clicks on the ribbon went to the program's frame, so the xterm is made active again
        // before the ruler is compared with it.
        xterm.Activate();
        const std::optional<platform::Rect> frameRect = platform::FrameRect(x, xterm.id());
        ASSERT_TRUE(frameRect);
        ASSERT_TRUE(waitFor([&] { return ruler.isVisible() && platform::IsWindowViewable(x, ruler.winId()); }));
        EXPECT_EQ(platform::FrameRect(x, ruler.winId()), work);
        // A window manager may wrap windows in frames of its own, so the top-level ancestors are
        // compared, not the windows themselves.
        EXPECT_LT(StackIndex(platform::TopLevelOf(x, ruler.winId())), StackIndex(platform::TopLevelOf(x, xterm.id())));

        // The point lies 30 pixels in and 4 down from the work area's corner. The frame was placed
        // 120 down and so does not cover the ruler there.
        ClickAt({work.left + 30, work.top + 4}, "3");
        EXPECT_TRUE(waitFor([] { return g_nRulerMode == 1; })) << "a right click did not change the scale";
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    // With -1 as the fallback, a value that was never written can be told from a stored 0.
    EXPECT_EQ(settings.readInt(kRunState, QStringLiteral("RulerMode"), -1), 1);
    EXPECT_EQ(settings.readInt(kRunState, QStringLiteral("CaptureRuler"), -1), 1);

    // The next run: the ruler comes with the frame, in the scale it had.
    g_nRulerMode = 0;
    {
        XQuorvaneApp app({QStringLiteral("quorvane")});
        ASSERT_TRUE(app.InitInstance());
        // The global was set to 0 just before this start, so the 1 can only have come from the
        // settings.
        EXPECT_EQ(g_nRulerMode, 1);
        xterm.Activate();
        ASSERT_TRUE(waitFor([] { return RulerWindow() && RulerWindow()->isVisible(); }))
            << "the ruler did not come back";
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    EXPECT_EQ(settings.readInt(kRunState, QStringLiteral("RulerMode"), -1), 1);
    // The scale is a global that outlives the application object, so it is cleared for the tests
    // that follow.
    g_nRulerMode = 0;
    platform::setUserSettings(platform::SettingsStore::inMemory());
}

}  // namespace
