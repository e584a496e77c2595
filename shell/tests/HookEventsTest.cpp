/*
 * Follows one key release from another program to the frame's capture handler. A recorder stands
 * in for that handler, an xterm with a title of its own gets the focus, and xdotool presses and
 * releases a key there. The test then runs the event loop until the expected word has been
 * recorded or 10 seconds are over.
 */
#include "hooks/HookMessages.h"
#include "platform/x11/tests/Xdotool.h"
#include "shell/XMainFrame.h"
#include "shell/dispatch/CaptureEvents.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using platform::test::xdotool;

// Keeps the key-up words the frame passes on.
class KeyUpRecorder final : public CaptureEvents {
public:
    platform::LRESULT OnHookKeyUp(platform::WPARAM wParam, platform::LPARAM) override
    {
        keys.push_back(wParam);
        return 0;
    }
    // The remaining handlers only satisfy the interface and report that nothing is going on.
    platform::LRESULT OnCaptureRequest(platform::WPARAM, platform::LPARAM) override { return 0; }
    platform::LRESULT OnCoverWndCapture() override { return 0; }
    bool isCountingDown() const override { return false; }
    void CountdownTick() override {}
    std::vector<platform::WPARAM> keys;
};

// A real key released in a real xterm travels through the hook library and
// the frame's native event filter to the frame's key-up handler.
TEST(HookEventsTest, KeyReleasedInAnotherProgramReachesTheKeyUpHandler)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 display harness";

    KeyUpRecorder recorder;
    const std::vector<platform::WPARAM>& keys = recorder.keys;
    XMainFrame frame;
    // The recorder is declared before the frame and so outlives it; it is set before the frame
    // shows, so no release is missed.
    frame.SetCaptureEvents(&recorder);
    frame.show();
    ASSERT_TRUE(frame.hooksInstalled());

    // A fresh UUID keeps the search from finding some other window.
    const QString title = QStringLiteral("hook-target-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QProcess xterm;
    xterm.start(QStringLiteral("xterm"),
                {QStringLiteral("-title"), title, QStringLiteral("-e"), QStringLiteral("sleep"), QStringLiteral("60")});
    ASSERT_TRUE(xterm.waitForStarted(5000));
    // With --sync the search waits for the window to appear and returns its id.
    const QString window =
        xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"), title});
    ASSERT_FALSE(window.isEmpty());
    // The key goes to the focused window, so the xterm has to be active first.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("keydown"), QStringLiteral("x"), QStringLiteral("keyup"), QStringLiteral("x")});

    // The key code with the flags for Alt, Ctrl, Shift and Esc all up. The match is exact, so a
    // modifier still held would give a different word.
    const platform::WPARAM expected = 'X' | hooks::kAltUp | hooks::kCtrlUp | hooks::kShiftUp | hooks::kEscUp;
    QElapsedTimer timer;
    timer.start();
    // Other releases may be recorded too, so the whole list is searched after each round of
    // events.
    while (std::find(keys.begin(), keys.end(), expected) == keys.end() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    frame.SetCaptureEvents(nullptr);
    xterm.kill();
    xterm.waitForFinished(5000);
    EXPECT_NE(std::find(keys.begin(), keys.end(), expected), keys.end()) << "key releases seen: " << keys.size();
}

}  // namespace
