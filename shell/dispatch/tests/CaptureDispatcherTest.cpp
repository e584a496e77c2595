/*
 * Tests the capture dispatcher on a live X display, with the program's surroundings replaced by
 * recording fakes. Key releases and requests go in by direct calls, and an event filter notes the
 * requests the dispatcher posts to itself, then holds them back or lets them run. Settings and
 * busy flags are globals, so the fixture resets them before each test. A second fixture switches
 * to the real completion, drives the cover window with xdotool and collects the finished pictures.
 */
#include "capture/BackgroundCaptureEffect.h"
#include "capture/CaptureCompletion.h"
#include "capture/CaptureMode.h"
#include "capture/CaptureReceiver.h"
#include "capture/CaptureState.h"
#include "capture/CompositionQueries.h"
#include "capture/CoverWindow.h"
#include "capture/GrabSources.h"
#include "capture/InjectedKeys.h"
#include "capture/SnapshotButtons.h"
#include "common/PrintImageNow.h"
#include "hooks/HookMessages.h"
#include "imaging/CaptureBuffers.h"
#include "platform/core/VirtualKeys.h"
#include "platform/x11/AccessibleItems.h"
#include "platform/x11/DesktopGeometry.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/tests/PrivateSessionBus.h"
#include "platform/x11/tests/TestWindow.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"
#include "settings/HotkeySettings.h"
#include "settings/ImageEffectSettings.h"
#include "settings/KeyCellTable.h"
#include "settings/MyWorkOptions.h"
#include "settings/SnapshotButtonSettings.h"
#include "shell/dispatch/CaptureDispatcher.h"
#include "shell/dispatch/CaptureMessages.h"
#include "shell/dispatch/CursorHistory.h"
#include "shell/dispatch/ScrollingCaptures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdlib>
#include <cstring>

using platform::Point;
using platform::Rect;
using platform::WPARAM;

namespace {

// The order is Esc, Shift, Ctrl, Alt, which the brace lists below rely on: {false, true, true,
// false} means Shift and Ctrl.
struct Held {
    bool esc = false, shift = false, ctrl = false, alt = false;
};

// The word of a key release as the hook library sends it.
WPARAM keyUp(uint16_t key, Held held)
{
    // The word marks the keys that are up, so a held key adds no flag: Ctrl+1 is '1' with the Alt,
    // Shift and Esc flags.
    return key | (held.alt ? 0 : hooks::kAltUp) | (held.ctrl ? 0 : hooks::kCtrlUp) |
           (held.shift ? 0 : hooks::kShiftUp) | (held.esc ? 0 : hooks::kEscUp);
}

constexpr Held kCtrl{false, false, true, false};
constexpr Held kCtrlShiftAlt{false, true, true, true};
constexpr Held kNone{};

// Finds a key's index in the cell table, the form in which a hotkey slot stores its key. Gives -1
// when no label matches.
int32_t cellOf(const char* label)
{
    const auto cells = KeyCellTable();
    for (size_t i = 0; i < cells.size(); ++i)
        if (std::strcmp(cells[i].label, label) == 0)
            return int32_t(i);
    return -1;
}

// Records the capture requests the dispatcher posts to itself and, unless
// told to let them through, keeps them from being dispatched.
class PostRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning false lets the event go on to the dispatcher. This check also makes the cast
        // below valid.
        if (event->type() != platform::PrivateMessageEvent::eventType())
            return false;
        auto* message = static_cast<platform::PrivateMessageEvent*>(event);
        if (message->message() != WM_CAPTURE_EVENT)
            return false;
        codes.push_back(int32_t(message->wParam()));
        return !letThrough;
    }
    std::vector<int32_t> codes;
    bool letThrough = false;
};

// Handles events for at least the given time. The loop makes up the wait, since processEvents
// returns early when nothing is pending; even 0 gives one round.
void pump(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (clock.elapsed() < milliseconds);
}

bool run(const std::string& command)
{
    // The shell gives 0 only on success, so a missing program counts as a failure too.
    return std::system(command.c_str()) == 0;
}

}  // namespace

using Calls = std::vector<std::string>;

// The program's side of the dispatcher, recording what it is asked.
class RecordingHost final : public CaptureDispatchHost {
public:
    explicit RecordingHost(Calls& calls) : m_calls(calls) {}
    void HideToTray() override {}
    void SetCursor(int cursorId) override { m_calls.push_back("cursor " + std::to_string(cursorId)); }
    void Beep() override { m_calls.push_back("beep"); }
    int PassLeftButtonStatus(int suspend) override
    {
        m_calls.push_back("mouse reports " + std::string(suspend ? "off" : "on"));
        return suspend;
    }

private:
    // Shared with the other recording fakes, so a single list shows the order of calls across all
    // of them.
    Calls& m_calls;
};

// Notes the tick of each beep.
class BeepClock final : public CaptureDispatchHost {
public:
    void HideToTray() override {}
    void SetCursor(int) override {}
    // The test raises tick before each countdown step, so the value noted is the number of the
    // step that beeped, counted from 1.
    void Beep() override { beeps.push_back(tick); }
    int PassLeftButtonStatus(int suspend) override { return suspend; }
    int tick = 0;
    std::vector<int> beeps;
};

// The cover window's selection with a completion that only counts, or the
// real completion.
class CountingGrabSources final : public GrabSources {
public:
    const QImage* FrozenScreen() const override { return GetFrozenScreen(); }
    std::vector<Point> FreehandPoints() const override { return GetFreehandPoints(); }
    int CompleteCapture() const override
    {
        if (realCompletion)
            return ::CompleteCapture();
        ++completions;
        // Ends the capture as far as the dispatcher can tell. With g_bGrabBusy left set, it would
        // ignore the requests that follow.
        g_bGrabBusy = g_bCapturePending = false;
        return 1;
    }
    // Mutable because CompleteCapture is const in the interface but has to count here.
    mutable int completions = 0;
    bool realCompletion = false;
};

class RecordingSnapshotButtons final : public SnapshotButtons {
public:
    explicit RecordingSnapshotButtons(Calls& calls) : m_calls(calls) {}
    void HideForCapture() override {}
    void ShowTrayIcon() override {}
    void Refresh(bool) override { m_calls.push_back("refresh buttons"); }
    void Rebuild() override {}
    void Hide() override {}
    void SetPressed(bool pressed) override { m_calls.push_back(pressed ? "buttons pressed" : "buttons released"); }
    // The mode that a snapshot button click is expected to start.
    int32_t HotMode() override { return CAPTURE_POINTER; }
    // 77 is a made-up window that counts as the buttons' own; the tests use 12345 for a foreign
    // one.
    bool IsButtonWindow(platform::WindowId window) override { return window == 77; }
    platform::WindowId HostWindow() override { return 0; }
    int StripWidth() override { return 0; }
    bool ClockStampShown() override { return false; }
    void DeleteImages() override {}

private:
    Calls& m_calls;
};

// Notes only the tile and the two finishes; the starts and the timer step leave no entry in the
// call list.
class RecordingScrollingCaptures final : public ScrollingCaptures {
public:
    explicit RecordingScrollingCaptures(Calls& calls) : m_calls(calls) {}
    void StartDocument() override {}
    void DocumentTick() override {}
    void FinishDocument() override { m_calls.push_back("finish document"); }
    void StartInteractive() override {}
    void AddInteractiveTile() override { m_calls.push_back("tile"); }
    void FinishInteractive() override { m_calls.push_back("finish interactive"); }

private:
    Calls& m_calls;
};

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_DisplayMetrics.virtualScreen = platform::VirtualScreenRect(platform::X11Connection::shared());
        g_CaptureSettings = CaptureSettings{};
        g_CaptureSettings.soundEffect = 0;
        // An effect still on screen makes the dispatcher ignore requests, so one test's flash
        // could spoil the next capture.
        g_CaptureSettings.visualEffect = 0;
        g_HotkeySettings = HotkeySettings{};
        g_SnapshotButtonSettings = SnapshotButtonSettings{};
        g_MyWorkOptions = MyWorkOptions{};
        g_ImageEffectSettings = ImageEffectSettings{};
        g_SnapshotButtonsOn = true;
        g_bGrabBusy = g_bCapturePending = g_bPrinting = false;
        g_bAutoScrollRunning = g_bClickScrollRunning = g_bSessionRunning = g_bMovingMyWork = false;
        g_nCaptureMode = 0;
        g_nCaptureTrigger = 0;
        ResetCaptureBuffers();
        ClearCursorPositions();
        // The filter sees each posted request before the dispatcher does, so the recorder can stop
        // it there.
        dispatcher.installEventFilter(&posts);
    }

    // Closes the cover even when a test stopped halfway, so it doesn't lie over the screen in the
    // next one.
    void TearDown() override { CloseCoverWindow(); }

    void keyRelease(uint16_t key, Held held)
    {
        dispatcher.OnHookKeyUp(keyUp(key, held), 0);
        // Requests are posted, not run in the hook's call, so they reach the recorder only once
        // the event loop has turned.
        QCoreApplication::processEvents();
    }

    // Comes first because the fakes below keep references to it. The host and the sources likewise
    // stand before the dispatcher that uses them, so they are destroyed after it.
    Calls calls;
    RecordingHost host{calls};
    CountingGrabSources sources;
    // A short name for the counter inside the sources; setting it to 0 resets the real count.
    int& completions = sources.completions;
    RecordingSnapshotButtons buttons{calls};
    RecordingScrollingCaptures scrolling{calls};
    const platform::WireInstallation<SnapshotButtons> buttonsInstalled{g_SnapshotButtons, buttons};
    const platform::WireInstallation<ScrollingCaptures> scrollingInstalled{g_ScrollingCaptures, scrolling};
    CaptureDispatcher dispatcher{host, sources};
    // Declared last and so destroyed before the dispatcher; Qt removes a destroyed filter from the
    // object it watched.
    PostRecorder posts;
};

TEST_F(DispatcherTest, HotkeyCodesOfTheSlotsLastMatchWins)
{
    // The virtual keys of the function keys follow one another, so F1 + 10 is F11.
    const uint16_t f11 = platform::VK_F1 + 10, f12 = platform::VK_F12;
    const struct {
        uint16_t key;
        Held held;
        int32_t code;
    } defaults[] = {
        {'1', kCtrl, 1},
        {'2', kCtrl, 3},
        {'3', kCtrl, 5},
        {'4', kCtrl, 6},
        {'5', kCtrl, 7},
        {'6', kCtrl, 18},
        {'7', kCtrl, 8},
        {'0', kCtrl, 13},
        {f11, kCtrl, 14},
        {f12, kCtrl, 15},
        {'1', kNone, 0},
        {'1', {false, true, true, false}, 0},
        {'1', {true, false, true, false}, 0},
        {platform::VK_F1, kNone, 256},
        {platform::VK_F1, kCtrl, 0},
    };
    // SetUp has put the default hotkeys in place. The rows that give 0 show that the held keys
    // must match exactly: '1' fires with Ctrl alone, but not with nothing, with Shift added or
    // with Esc added.
    for (const auto& c : defaults)
        EXPECT_EQ(HotkeyCodeFor(c.key, c.held.esc, c.held.shift, c.held.ctrl, c.held.alt), c.code) << c.key;

    // Two slots alike: the later in the test order wins.
    g_HotkeySettings.hotkeys[kHotkeyInteractive] = g_HotkeySettings.hotkeys[kHotkeySession];
    // Interactive now has the same Ctrl+F12 as Session. Session is tested later, so 15 comes out
    // and not 14.
    EXPECT_EQ(HotkeyCodeFor(f12, false, false, true, false), 15);
    g_HotkeySettings.hotkeys[kHotkeyObject] = g_HotkeySettings.hotkeys[kHotkeySession];
    // Object is tested after Session although its slot comes earlier in the slot table, so the
    // test order decides and not the slot number.
    EXPECT_EQ(HotkeyCodeFor(f12, false, false, true, false), 18);
    g_HotkeySettings.hotkeys[kHotkeyPointer] = g_HotkeySettings.hotkeys[kHotkeyScreen];
    EXPECT_EQ(HotkeyCodeFor('1', false, false, true, false), 8);
}

TEST_F(DispatcherTest, KeyReleasesPostRequestsAndFlipDestinations)
{
    keyRelease('1', kCtrl);
    EXPECT_EQ(posts.codes, std::vector<int32_t>{1});
    EXPECT_EQ(g_nCaptureTrigger, CAPTURE_TRIGGER_HOTKEY);
    EXPECT_EQ(dispatcher.modifierMark(CaptureDispatcher::kCtrl), 1);
    EXPECT_EQ(dispatcher.modifierMark(CaptureDispatcher::kShift), 2);
    EXPECT_EQ(dispatcher.modifierMark(CaptureDispatcher::kAlt), 2);
    EXPECT_EQ(dispatcher.modifierMark(CaptureDispatcher::kEsc), 2);

    posts.codes.clear();
    keyRelease('B', kCtrlShiftAlt);
    keyRelease('F', kCtrlShiftAlt);
    EXPECT_EQ(posts.codes, (std::vector<int32_t>{20, 21}));
    EXPECT_EQ(dispatcher.modifierMark(CaptureDispatcher::kShift), 1);

    posts.codes.clear();
    const struct {
        uint16_t key;
        const int32_t* flag;
    } flips[] = {{'C', &g_CaptureSettings.sendClip},
                 {'P', &g_CaptureSettings.sendPrinter},
                 {'S', &g_CaptureSettings.sendFile},
                 {'W', &g_MyWorkOptions.autoSaveCapture}};
    // Each flag is flipped twice, so the check holds whatever default it starts from: 0 goes to 1
    // and back, 1 goes to 0 and back. The second flip also restores the setting.
    for (const auto& f : flips) {
        const int32_t before = *f.flag;
        keyRelease(f.key, kCtrlShiftAlt);
        EXPECT_EQ(*f.flag, before ? 0 : 1) << char(f.key);
        keyRelease(f.key, kCtrlShiftAlt);
        EXPECT_EQ(*f.flag, before) << char(f.key);
    }
    keyRelease('O', kCtrlShiftAlt);
    EXPECT_FALSE(g_SnapshotButtonsOn);
    // The five destination keys act at once and post no capture request.
    EXPECT_TRUE(posts.codes.empty());

    // Asleep, no hotkey fires; any key still ends a scrolling capture.
    g_HotkeySettings.hotkeySleep = 1;
    keyRelease('1', kCtrl);
    EXPECT_TRUE(posts.codes.empty());
    g_bClickScrollRunning = true;
    // X with nothing held is no hotkey, which shows that the end of the capture doesn't depend on
    // the hotkey table.
    keyRelease('X', kNone);
    EXPECT_FALSE(g_bClickScrollRunning);
    g_bAutoScrollRunning = true;
    keyRelease('X', kNone);
    EXPECT_EQ(calls, (std::vector<std::string>{"finish interactive", "finish document"}));
}

TEST_F(DispatcherTest, RequestsAreIgnoredWhileBusy)
{
    posts.letThrough = true;
    struct Busy {
        const char* name;
        bool* flag;
    };
    for (const Busy& busy :
         {Busy{"grab", &g_bGrabBusy}, Busy{"printing", &g_bPrinting}, Busy{"moving My Work", &g_bMovingMyWork}}) {
        *busy.flag = true;
        // An accepted Pointer capture completes inside this call, so the count tells at once
        // whether the request was ignored.
        dispatcher.OnCaptureRequest(CAPTURE_POINTER, 0);
        EXPECT_EQ(completions, 0) << busy.name;
        *busy.flag = false;
    }
    // During a countdown.
    g_CaptureSettings.screenCountdown = 1;
    dispatcher.OnCaptureRequest(CAPTURE_SCREEN_REQUEST, 0);
    // Asserted, because without a running countdown the next request would be accepted and the
    // checks below would test something else.
    ASSERT_TRUE(dispatcher.isCountingDown());
    dispatcher.OnCaptureRequest(CAPTURE_POINTER, 0);
    EXPECT_EQ(completions, 0);
    // The mode is still the one the countdown began with; a request that got through would have
    // changed it to the pointer mode.
    EXPECT_EQ(g_nCaptureMode, CAPTURE_SCREEN);

    // The countdown lives in the dispatcher object, so this second one is idle while the first
    // still counts.
    CaptureDispatcher idle(host, sources);
    idle.OnCaptureRequest(CAPTURE_POINTER, 0);
    EXPECT_EQ(completions, 1);

    // While the last capture's flash is still on screen a grab would see it.
    PlayCaptureEffectInBackground(1, {0, 0, 200, 200});
    // The flash must still be showing here, or the unchanged count below would prove nothing.
    ASSERT_TRUE(IsCaptureEffectOnScreen());
    idle.OnCaptureRequest(CAPTURE_POINTER, 0);
    EXPECT_EQ(completions, 1);
    WaitForCaptureEffect();
    idle.OnCaptureRequest(CAPTURE_POINTER, 0);
    EXPECT_EQ(completions, 2);
}

TEST_F(DispatcherTest, WindowCaptureOfAnActiveWindowNotOnScreenTakesTheWholeScreen)
{
    // The property belongs to the root window and outlives the test, so its old value is put back
    // at the end.
    const platform::WindowId previous = platform::ActiveWindow(platform::X11Connection::shared());
    // What _NET_ACTIVE_WINDOW can still name: a window never mapped (no window
    // manager keeps the property up to date), or one that closed since.
    const Rect rect = Rect::fromXYWH(300, 200, 240, 160);
    platform::test::UnmappedWindow unmapped(rect);
    // The temporary window is gone at the end of this statement; only its number is left.
    const platform::WindowId closed = platform::test::UnmappedWindow(rect).id();
    for (const platform::WindowId window : {platform::WindowId(unmapped.id()), closed}) {
        platform::test::SetActiveWindowProperty(window);
        completions = 0;
        // Emptied so that the comparison below can pass only if this round filled it in.
        g_rcCapture = {};
        dispatcher.DispatchCaptureMode(CAPTURE_WINDOW);
        EXPECT_EQ(completions, 1) << window;
        EXPECT_EQ(g_nCaptureMode, CAPTURE_SCREEN) << window;
        EXPECT_EQ(g_rcCapture, g_DisplayMetrics.virtualScreen) << window;
    }
    platform::test::SetActiveWindowProperty(previous);
}

TEST_F(DispatcherTest, CountdownBeepsEachSecondAndGrabsAtTheLast)
{
    // Ticks are tenths of a second. A time of 3 beeps at ticks 10, 20 and 30 and grabs with the
    // last beep; a time of 0 or -4 grabs at the first tick without a beep.
    const struct {
        int32_t seconds;
        std::vector<int> beepTicks;
        int grabTick;
    } cases[] = {{3, {10, 20, 30}, 30}, {1, {10}, 10}, {0, {}, 1}, {-4, {}, 1}};
    for (const auto& c : cases) {
        BeepClock beeper;
        // A new dispatcher for each row, so no tenths or seconds are carried over from the row
        // before.
        CaptureDispatcher countdown(beeper, sources);
        int& tick = beeper.tick;
        // Holds the posted request back, so the grab is noted but no screen capture runs.
        PostRecorder requests;
        countdown.installEventFilter(&requests);
        g_CaptureSettings.screenCountdown = 1;
        g_CaptureSettings.countdownTimeScr = c.seconds;
        countdown.DispatchCaptureMode(CAPTURE_SCREEN_REQUEST);
        EXPECT_TRUE(g_bCapturePending);
        int grabbedAt = 0;
        // Ticks count from 1. The limit of 40 lies past the longest row, so a countdown that never
        // grabs ends the loop with grabbedAt still 0 and fails the check.
        while (++tick <= 40 && grabbedAt == 0) {
            countdown.CountdownTick();
            // Delivers the posted request within the same tick; otherwise the grab would be noted
            // one tick late.
            QCoreApplication::processEvents();
            if (!requests.codes.empty())
                grabbedAt = tick;
        }
        EXPECT_EQ(beeper.beeps, c.beepTicks) << c.seconds;
        EXPECT_EQ(grabbedAt, c.grabTick) << c.seconds;
        // The request that started the countdown was CAPTURE_SCREEN_REQUEST, but the one posted at
        // its end is CAPTURE_SCREEN.
        EXPECT_EQ(requests.codes, std::vector<int32_t>{CAPTURE_SCREEN}) << c.seconds;
        EXPECT_FALSE(countdown.isCountingDown());
    }
}

TEST_F(DispatcherTest, ClicksOutsideCapturesAreRemembered)
{
    const struct {
        WPARAM code;
        bool right;
    } clicks[] = {{hooks::kLeftRelease, false}, {hooks::kRightRelease, true}, {hooks::kMiddleRelease, false}};
    size_t kept = 0;
    for (const auto& click : clicks) {
        // Starts from the opposite value, so the check passes only if the click itself set the
        // flag.
        g_bLastClickRight = !click.right;
        dispatcher.OnCaptureRequest(click.code, 0);
        EXPECT_EQ(g_bLastClickRight, click.right);
        // Each release must add exactly one position: the size goes 1, 2, 3.
        EXPECT_EQ(ApplicationCursorHistory().size(), ++kept);
    }
    // During an Interactive Capture a left release adds a tile, a right one ends it.
    g_bClickScrollRunning = true;
    dispatcher.OnCaptureRequest(hooks::kLeftRelease, 0);
    dispatcher.OnCaptureRequest(hooks::kRightRelease, 0);
    EXPECT_FALSE(g_bClickScrollRunning);
    // A left press ends a scrolling Document Capture.
    g_bAutoScrollRunning = true;
    dispatcher.OnCaptureRequest(hooks::kLeftPress, 0);
    // Window changes refresh the snapshot buttons, but not their own.
    dispatcher.OnCaptureRequest(hooks::kWindowChanged, 77);
    // Of the two window changes only this one may refresh the buttons, hence the single refresh
    // entry at the end of the list.
    dispatcher.OnCaptureRequest(hooks::kWindowChanged, 12345);
    EXPECT_EQ(calls, (std::vector<std::string>{"tile", "finish interactive", "finish document", "refresh buttons"}));
    // The clicks that steered the scrolling captures must not have been added to the history.
    EXPECT_EQ(ApplicationCursorHistory().size(), kept);
}

TEST_F(DispatcherTest, SnapshotButtonClickRunsTheButtonsCapture)
{
    posts.letThrough = true;
    dispatcher.OnCaptureRequest(CAPTURE_SNAP_BUTTON_PRESSED, 0);
    EXPECT_EQ(completions, 0);
    // The capture runs within this call; the count is read without turning the event loop.
    dispatcher.OnCaptureRequest(CAPTURE_SNAP_BUTTON_RELEASED, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(g_nCaptureTrigger, CAPTURE_TRIGGER_SNAPSHOT_BUTTON);
    EXPECT_EQ(g_nCaptureMode, CAPTURE_POINTER);
    // Both the press and the release are followed by a refresh, and the buttons are released once
    // although the capture has run.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"buttons pressed", "refresh buttons", "buttons released", "refresh buttons"}));
}

TEST_F(DispatcherTest, SelectionKeepsThroughModifierReleasesAndEndsOnEscape)
{
    ASSERT_TRUE(platform::X11Connection::shared().isOpen());
    posts.letThrough = true;
    // Moves Region to Ctrl+Shift+R, so that two modifier keys are still down when the selection
    // opens.
    g_HotkeySettings.hotkeys[kHotkeyRegion] = HotkeySlot{cellOf("R"), 0, 1, 1, 0};
    keyRelease('R', {false, true, true, false});
    // Lets the posted request run and open the cover window.
    pump(100);
    ASSERT_TRUE(dispatcher.isSelecting());
    ASSERT_TRUE(IsCoverWindowOpen());
    EXPECT_TRUE(g_bCapturePending);

    // The keys held with the hotkey go up one by one: absorbed.
    keyRelease(platform::VK_CONTROL, {false, true, false, false});
    keyRelease(platform::VK_SHIFT, kNone);
    EXPECT_TRUE(dispatcher.isSelecting());
    EXPECT_TRUE(IsCoverWindowOpen());
    // Requests are ignored meanwhile.
    dispatcher.OnCaptureRequest(CAPTURE_POINTER, 0);
    EXPECT_EQ(completions, 0);

    keyRelease(platform::VK_ESCAPE, kNone);
    EXPECT_FALSE(dispatcher.isSelecting());
    EXPECT_FALSE(IsCoverWindowOpen());
    EXPECT_FALSE(g_bCapturePending);
    EXPECT_EQ(completions, 0);
    // The cancel has to undo both steps of the start. Without the second pair the selection's
    // cursor would stay and the mouse reports would remain off.
    EXPECT_EQ(calls, (std::vector<std::string>{"cursor 805", "mouse reports off", "cursor 0", "mouse reports on"}));
}

// The whole way from a request to the editor, with the real completion and
// real input on the cover window.
class SelectionToEditorTest : public DispatcherTest {
protected:
    void SetUp() override
    {
        // Runs first because it resets the settings and installs the recorder, which is then told
        // to let the requests through.
        DispatcherTest::SetUp();
        posts.letThrough = true;
        sources.realCompletion = true;
    }

    // A failed assertion here leaves only this helper, not the test that called it. The pause
    // gives the window time to handle the input before the next step.
    void input(const std::string& arguments)
    {
        ASSERT_TRUE(run("xdotool " + arguments));
        pump(80);
    }

    // Opens the selection for the request and waits for the cover.
    void request(int32_t code)
    {
        dispatcher.OnCaptureRequest(WPARAM(code), 0);
        pump(50);
        QElapsedTimer clock;
        clock.start();
        // The cover may open some time after the request, so it is awaited for up to two seconds
        // and only then asserted.
        while (!IsCoverWindowOpen() && clock.elapsed() < 2000)
            pump(20);
        ASSERT_TRUE(IsCoverWindowOpen());
        pump(150);
    }

    // Waits for both the selection and the grab to end. After three seconds it returns without
    // failing, so the callers check the shots themselves.
    void waitUntilIdle()
    {
        QElapsedTimer clock;
        clock.start();
        while ((dispatcher.isSelecting() || g_bGrabBusy) && clock.elapsed() < 3000)
            pump(20);
    }

    struct Shot {
        int width, height;
        QString title;
        std::vector<uint32_t> pixels;
    };
    // The editor keeps each picture it is shown; nothing else is there.
    class ShotReceiver final : public CaptureReceiver {
    public:
        int ShowPixelsInEditor(QImage picture, const QString& title, int) override
        {
            const auto* bits = reinterpret_cast<const uint32_t*>(picture.constBits());
            // Copies the pixels so that the shot outlives the picture. This takes pictures to have
            // 32 bits a pixel and no padding between rows, so that pixel (x, y) is found at y *
            // width + x.
            shots.push_back({picture.width(), picture.height(), title,
                             std::vector<uint32_t>(bits, bits + picture.sizeInBytes() / 4)});
            return 1;
        }
        // Records nothing, so a capture that came this way would show up as a missing shot.
        int ShowBitmapInEditor(const QImage&, const QString&, int) override { return 0; }
        void AddToMyWork(const QString&) override {}
        void ClearNewestMarks() override {}
        void BringMainWindowToFront() override {}
        void NotifyExplorerFileSaved(const QString&) override {}
        std::vector<Shot> shots;
    };
    ShotReceiver editor;
    std::vector<Shot>& shots = editor.shots;
    // Declared after the editor it installs, which must exist before the wire points at it.
    const platform::WireInstallation<CaptureReceiver> editorInstalled{g_CaptureReceiver, editor};
};

TEST_F(SelectionToEditorTest, RegionDragGivesExactlyThatRectangle)
{
    platform::test::TestWindow window(Rect::fromXYWH(200, 150, 400, 300), 0x3366CC);
    ASSERT_TRUE(window.isManaged());
    // Positions are taken from the actual client area, since a window manager may place the window
    // elsewhere than asked.
    const Rect client = window.clientRect();
    // The pointer starts outside the later rectangle.
    input("mousemove 50 50");
    request(CAPTURE_REGION);
    // The corners lie 100 apart across and 70 down, and the right and bottom edges don't count, so
    // the shot is 100 by 70.
    const Point from{client.left + 30, client.top + 20}, to{client.left + 130, client.top + 90};
    // The drag begins at the lower right corner and ends at the upper left, so the selection has
    // to put the corners in order.
    input("mousemove " + std::to_string(to.x) + " " + std::to_string(to.y) + " mousedown 1");
    input("mousemove " + std::to_string(from.x + 40) + " " + std::to_string(from.y + 40));
    input("mousemove " + std::to_string(from.x) + " " + std::to_string(from.y) + " mouseup 1");
    waitUntilIdle();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].width, 100);
    EXPECT_EQ(shots[0].height, 70);
    EXPECT_EQ(shots[0].title, "Region Capture");
    // An opaque pixel of the window's 0x3366CC reads 0xFF3366CC. All 7000 pixels must match, so a
    // strip of frame or background would be noticed.
    const size_t blue = size_t(
        std::count_if(shots[0].pixels.begin(), shots[0].pixels.end(), [](uint32_t p) { return p == 0xFF3366CCu; }));
    // The hidden cursor leaves every pixel the window's colour.
    EXPECT_EQ(blue, shots[0].pixels.size());
    EXPECT_FALSE(dispatcher.isSelecting());
    EXPECT_FALSE(g_bCapturePending);
    EXPECT_EQ(calls, (std::vector<std::string>{"cursor 805", "mouse reports off", "cursor 0", "mouse reports on"}));

    // Escape cancels: no document.
    request(CAPTURE_REGION);
    // Escape comes in the middle of this drag, with the button still down; the later release must
    // not complete the capture.
    input("mousemove 300 300 mousedown 1");
    input("mousemove 350 350");
    input("keydown Escape");
    input("keyup Escape");
    input("mouseup 1");
    // The fixture connects no hooks to the dispatcher, so the release of Escape is handed to it
    // directly.
    dispatcher.OnHookKeyUp(keyUp(platform::VK_ESCAPE, kNone), 0);
    waitUntilIdle();
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_FALSE(IsCoverWindowOpen());
    EXPECT_FALSE(dispatcher.isSelecting());
}

TEST_F(SelectionToEditorTest, FreehandLassoGivesTheMasksShape)
{
    platform::test::TestWindow window(Rect::fromXYWH(200, 150, 400, 300), 0x3366CC);
    ASSERT_TRUE(window.isManaged());
    const Rect client = window.clientRect();
    const int left = client.left + 20, top = client.top + 20;
    input("mousemove 60 60");
    request(CAPTURE_FREEHAND);
    // A triangle: apex at the top left, the long side down the right.
    input("mousemove " + std::to_string(left) + " " + std::to_string(top) + " mousedown 1");
    input("mousemove " + std::to_string(left + 100) + " " + std::to_string(top));
    input("mousemove " + std::to_string(left + 100) + " " + std::to_string(top + 100));
    input("mousemove " + std::to_string(left) + " " + std::to_string(top) + " mouseup 1");
    waitUntilIdle();
    ASSERT_EQ(shots.size(), 1u);
    const Shot& shot = shots[0];
    // The lasso runs from left to left + 100 with both ends included, which makes 101 columns; the
    // region drag leaves its far edge out and gets 100.
    ASSERT_EQ(shot.width, 101);
    ASSERT_EQ(shot.height, 101);
    const auto at = [&shot](int x, int y) { return shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)]; };
    // Measured from the top left, the corners are (0, 0), (100, 0) and (100, 100), so a point is
    // inside when x is at least y: (90, 10) is in, (10, 90) is out.
    EXPECT_EQ(at(90, 10), 0xFF3366CCu);    // inside the triangle
    EXPECT_EQ(at(10, 90) >> 24, 0u);       // outside: transparent
    EXPECT_EQ(at(100, 100), 0xFF3366CCu);  // the last row and column belong to it
    EXPECT_EQ(shot.title, "Freehand Capture");
}

TEST_F(SelectionToEditorTest, WindowCaptureOfAnXtermIncludesItsFrame)
{
    QProcess xterm;
    xterm.start("xterm", {"-geometry", "60x15+220+180", "-title", "dispatch-window-capture"});
    ASSERT_TRUE(xterm.waitForStarted());
    platform::X11Connection& x = platform::X11Connection::shared();
    platform::WindowId active = 0;
    QElapsedTimer clock;
    clock.start();
    // Waits up to five seconds for an active window whose frame differs from its client area,
    // which shows that the window manager has finished framing it.
    while (clock.elapsed() < 5000) {
        pump(50);
        active = platform::ActiveWindow(x);
        Rect frame;
        if (active != 0 && GetExtendedFrameBounds(active, frame) && platform::ClientRect(x, active) != frame)
            break;
    }
    Rect frame;
    // Read again because the frame in the loop is local to it, and because the loop may have ended
    // by running out of time.
    ASSERT_TRUE(GetExtendedFrameBounds(active, frame));
    const Rect client = platform::ClientRect(x, active).value_or(Rect{});
    // Without a border at the left and top, a capture of the client area alone could pass as one
    // with the frame.
    ASSERT_TRUE(frame.left < client.left && frame.top < client.top) << "openbox framed the xterm";

    dispatcher.OnCaptureRequest(CAPTURE_WINDOW_REQUEST, 0);
    pump(200);
    // Ended only after the capture, and before the assertions that can leave the test early.
    xterm.kill();
    xterm.waitForFinished();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].width, frame.width());
    EXPECT_EQ(shots[0].height, frame.height());
    EXPECT_EQ(shots[0].title, "Window Capture");
    EXPECT_EQ(g_hForegroundWnd, active);
}

TEST_F(SelectionToEditorTest, ObjectCaptureFramesTheListItemUnderThePointer)
{
    platform::test::PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.join();
    QProcess helper;
    // The helper gets the private bus through its environment, so the test and the helper meet
    // there and not on the user's session bus.
    helper.setProcessEnvironment(bus.accessibleProgramEnvironment());
    helper.start(ACCESSIBLE_HELPER, QStringList{});
    ASSERT_TRUE(helper.waitForStarted());
    ASSERT_TRUE(helper.waitForReadyRead(10000));
    // The first field is the helper's window, the next four are the list item's left, top, width
    // and height; the rest are not used here.
    const QStringList facts = QString::fromUtf8(helper.readLine()).split(' ');
    ASSERT_EQ(facts.size(), 9);
    const Rect item = Rect::fromXYWH(facts[1].toInt(), facts[2].toInt(), facts[3].toInt(), facts[4].toInt());
    // The helper registers with the accessibility bus shortly after it shows.
    QElapsedTimer clock;
    clock.start();
    // Asks for the item at its centre until an answer comes or ten seconds pass, since a capture
    // made too early would find no item to frame.
    while (!platform::AccessibleItemAt(platform::X11Connection::shared(), facts[0].toULong(), item.center()) &&
           clock.elapsed() < 10000)
        pump(100);

    // Only 5 and 3 pixels inside the item's corner, so the size checked below comes from the item
    // and not from the pointer's path.
    input("mousemove " + std::to_string(item.left + 5) + " " + std::to_string(item.top + 3));
    dispatcher.OnCaptureRequest(CAPTURE_OBJECT_REQUEST, 0);
    pump(50);
    ASSERT_TRUE(IsCoverWindowOpen());
    pump(150);
    // The click picks the object framed under the pointer; no drag is needed.
    input("click 1");
    waitUntilIdle();
    helper.kill();
    helper.waitForFinished();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].width, item.width());
    EXPECT_EQ(shots[0].height, item.height());
    EXPECT_EQ(shots[0].title, "Object Capture");
    EXPECT_EQ(g_hTargetWnd, platform::WindowId(facts[0].toULong()));
}

// The hooks report the releases of the Down keys a Document Capture sends to
// a terminal like the user's; only the user's may end the capture.
TEST_F(DispatcherTest, AnnouncedKeyReleasesAreDroppedOnceWhileFresh)
{
    g_bAutoScrollRunning = true;
    // Stamped with the current time, so the release that follows at once counts as fresh.
    g_InjectedKeys.Announce(platform::VK_DOWN, MonotonicMilliseconds());
    keyRelease(platform::VK_DOWN, kNone);
    EXPECT_TRUE(calls.empty());
    // The announcement was used up by the first release, so this one counts as the user's and ends
    // the capture.
    keyRelease(platform::VK_DOWN, kNone);
    EXPECT_EQ(calls, (std::vector<std::string>{"finish document"}));

    InjectedKeyLog log;
    log.Announce(platform::VK_DOWN, 5000);
    // Another key doesn't match the announcement for Down.
    EXPECT_FALSE(log.Consume(platform::VK_UP, 5001));
    // The announcement is 1001 ms old by now and no longer counts.
    EXPECT_FALSE(log.Consume(platform::VK_DOWN, 6001));
    log.Announce(platform::VK_DOWN, 0xFFFFFF00u);  // the clock wraps
    // In 32-bit unsigned arithmetic 0x100 minus 0xFFFFFF00 is 0x200, so only 512 ms have passed
    // across the wrap and the key is still fresh.
    EXPECT_TRUE(log.Consume(platform::VK_DOWN, 0x100));
    EXPECT_FALSE(log.Consume(platform::VK_DOWN, 0x100));
}
