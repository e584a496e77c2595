/*
 * Turns key releases, mouse reports and snapshot button clicks into captures, one at a time. A key
 * release becomes a mode code that is posted back to this object, passes the busy test in
 * OnCaptureRequest and reaches DispatchCaptureMode. From there a capture grabs at once, waits for
 * a countdown, or opens the cover window, whose message leads to OnCoverWndCapture. g_nCaptureMode
 * carries the chosen mode across these waits, while m_bSelecting and m_bCountdown hold off new
 * requests until the wait ends or is cancelled.
 */
#include "shell/dispatch/CaptureDispatcher.h"

#include "capture/BackgroundCaptureEffect.h"
#include "capture/Capture.h"
#include "capture/CaptureMode.h"
#include "capture/CapturePointerState.h"
#include "capture/CaptureReceiver.h"
#include "capture/CaptureSession.h"
#include "capture/CaptureState.h"
#include "capture/CoverWindow.h"
#include "capture/InjectedKeys.h"
#include "capture/MenuCapture.h"
#include "capture/SnapshotButtons.h"
#include "common/PrintImageNow.h"
#include "hooks/HookMessages.h"
#include "imaging/CaptureBuffers.h"
#include "platform/core/MessageService.h"
#include "platform/core/VirtualKeys.h"
#include "platform/x11/WindowQueries.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"
#include "settings/HotkeySettings.h"
#include "settings/MyWorkOptions.h"
#include "settings/SnapshotButtonSettings.h"
#include "shell/dispatch/CaptureMessages.h"
#include "shell/dispatch/CaptureSessions.h"
#include "shell/dispatch/CursorHistory.h"
#include "shell/dispatch/ScrollingCaptures.h"

#include <algorithm>
#include <array>

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

// The slots in the order they are tried; a later match wins.
constexpr std::array<int, kHotkeySlotCount> kSlotTestOrder{
    kHotkeyScreen,  kHotkeyWindow,   kHotkeyRegion,      kHotkeyMenu,    kHotkeyFreehand,
    kHotkeyPointer, kHotkeyDocument, kHotkeyInteractive, kHotkeySession, kHotkeyObject,
};

// Virtual key codes of letters equal their capital ASCII characters.
constexpr uint16_t kKeyB = 'B', kKeyC = 'C', kKeyF = 'F', kKeyO = 'O', kKeyP = 'P', kKeyS = 'S', kKeyW = 'W';

// The settings keep flags as integers: any nonzero value counts as on and becomes 0.
void flip(int32_t& flag)
{
    flag = flag ? 0 : 1;
}

platform::Rect virtualScreen()
{
    return g_DisplayMetrics.virtualScreen;
}

}  // namespace

// Returns 0 when nothing matches. Plain F1 begins as CAPTURE_HELP, but a slot set to plain F1
// replaces it.
int32_t HotkeyCodeFor(uint16_t virtualKey, bool escHeld, bool shiftHeld, bool ctrlHeld, bool altHeld)
{
    int32_t code =
        (virtualKey == platform::VK_F1 && !escHeld && !shiftHeld && !ctrlHeld && !altHeld) ? CAPTURE_HELP : 0;
    // The loop runs to the end on purpose: if the Screen and Object slots hold the same keys,
    // Object is tested last and its mode is returned.
    for (const int slot : kSlotTestOrder)
        if (g_HotkeySettings.hotkeys[size_t(slot)].matches(virtualKey, escHeld, shiftHeld, ctrlHeld, altHeld))
            code = kHotkeyCaptureModes[size_t(slot)];
    return code;
}

// The host is kept by reference and must outlive the dispatcher.
CaptureDispatcher::CaptureDispatcher(CaptureDispatchHost& host, const GrabSources& sources, QObject* parent)
    : QObject(parent), m_host(host), m_sources(sources)
{
}

// Each handler's result is stored in the message, where a sender that waits can read it. Other
// private messages and ordinary Qt events go on to QObject.
bool CaptureDispatcher::event(QEvent* event)
{
    if (event->type() != platform::PrivateMessageEvent::eventType())
        return QObject::event(event);
    auto* message = static_cast<platform::PrivateMessageEvent*>(event);
    if (message->message() == WM_HOTKEY_EVENT)
        message->setResult(OnHookKeyUp(message->wParam(), message->lParam()));
    else if (message->message() == WM_CAPTURE_EVENT)
        message->setResult(OnCaptureRequest(message->wParam(), message->lParam()));
    else if (message->message() == CoverWndCaptureMessage())
        message->setResult(OnCoverWndCapture());
    else
        return QObject::event(event);
    return true;
}

// The order of the tests matters: injected keys are dropped first, then a running scrolling
// capture is ended, and only then is the key looked up as a hotkey or taken as a cancel.
LRESULT CaptureDispatcher::OnHookKeyUp(WPARAM wParam, LPARAM lParam)
{
    const uint16_t key = uint16_t(wParam & hooks::kVirtualKeyMask);
    // The hook sets a flag for a modifier that is up, so a clear bit means held.
    const bool altHeld = !(wParam & hooks::kAltUp);
    const bool ctrlHeld = !(wParam & hooks::kCtrlUp);
    const bool shiftHeld = !(wParam & hooks::kShiftUp);
    const bool escHeld = !(wParam & hooks::kEscUp);

    // The releases of the keys a scrolling capture sends are not the user's.
    if (g_InjectedKeys.Consume(key, MonotonicMilliseconds()))
        return 0;
    // Any key ends a running scrolling capture.
    if (g_bClickScrollRunning) {
        g_bClickScrollRunning = false;
        g_ScrollingCaptures().FinishInteractive();
        return 0;
    }
    if (g_bAutoScrollRunning) {
        g_ScrollingCaptures().FinishDocument();
        return 0;
    }
    // Tested after the scrolling captures, so that a key still ends one of them while the hotkeys
    // sleep.
    if (g_HotkeySettings.hotkeySleep)
        return 0;
    // The cover closes itself on Escape while it has the keyboard, also when a
    // key held with the hotkey keeps this Escape from cancelling below: a
    // selection without its cover can never end, and every later request
    // would be ignored.
    if (m_bSelecting && !IsCoverWindowOpen())
        cancelSelection();

    int32_t code = HotkeyCodeFor(key, escHeld, shiftHeld, ctrlHeld, altHeld);
    bool shiftMarked = false;
    // B and F replace whatever code the slots gave. The other letters flip a setting and leave the
    // code alone, so a slot with the same keys still starts its capture as well.
    if (shiftHeld && ctrlHeld && altHeld) {
        switch (key) {
        case kKeyB:
            code = CAPTURE_HIDE_TO_TRAY;
            shiftMarked = true;
            break;
        case kKeyF:
            code = CAPTURE_RESTORE;
            shiftMarked = true;
            break;
        case kKeyC:
            flip(g_CaptureSettings.sendClip);
            break;
        case kKeyP:
            flip(g_CaptureSettings.sendPrinter);
            break;
        case kKeyS:
            flip(g_CaptureSettings.sendFile);
            break;
        case kKeyW:
            flip(g_MyWorkOptions.autoSaveCapture);
            break;
        case kKeyO:
            g_SnapshotButtonsOn = !g_SnapshotButtonsOn;
            break;
        default:
            break;
        }
    }
    if (code != 0) {
        // A mark of 1 is a release still to come, 2 means none is awaited. A hotkey with Ctrl and
        // Shift leaves two marks at 1, so while the cover stays open the next two releases are
        // swallowed and a third one, if Escape alone, cancels.
        m_marks[kShift] = shiftMarked || shiftHeld ? 1 : 2;
        m_marks[kCtrl] = ctrlHeld ? 1 : 2;
        m_marks[kAlt] = altHeld ? 1 : 2;
        m_marks[kEsc] = escHeld ? 1 : 2;
        g_nCaptureTrigger = CAPTURE_TRIGGER_HOTKEY;
        // Posted rather than called, so the hook's message is answered before the capture begins.
        post(code, lParam);
        return 0;
    }
    if (!m_bSelecting)
        return 0;
    // The release of a key held with the hotkey is absorbed, whichever key
    // it is; only a later Escape alone cancels.
    for (const Modifier mark : {kAlt, kShift, kCtrl, kEsc}) {
        if (m_marks[mark] == 1) {
            m_marks[mark] = 2;
            return 0;
        }
    }
    // Escape's own release comes with Escape held: the states are those
    // before the release.
    if (key == platform::VK_ESCAPE && !shiftHeld && !ctrlHeld && !altHeld)
        cancelSelection();
    return 0;
}

// wParam is either an event of the hook library or a capture mode code. Whatever arrives while a
// capture, countdown, print, move or selection is under way is dropped, not queued, so a flag left
// on would block all later requests.
LRESULT CaptureDispatcher::OnCaptureRequest(WPARAM wParam, LPARAM lParam)
{
    // The capture flash plays on after its completion: a grab now would see it.
    if (g_bGrabBusy || IsCaptureEffectOnScreen() || m_bCountdown || g_bPrinting || g_bMovingMyWork || m_bSelecting)
        return 0;
    // While an interactive scrolling capture runs, a left release adds a tile and a right release
    // ends it. Otherwise both only record the pointer position and which button came last.
    const bool interactiveRuns = g_bClickScrollRunning;
    switch (wParam) {
    case hooks::kWindowChanged:
        // Changes of the buttons' own windows are skipped, so that a refresh which shows or moves
        // a button does not call for another refresh.
        if (g_SnapshotButtons().IsButtonWindow(platform::WindowId(lParam)))
            return 0;
        g_SnapshotButtons().Refresh(g_SnapshotButtonSettings.showNonStandard == 1);
        return 0;
    case hooks::kLeftRelease:
        if (interactiveRuns) {
            g_ScrollingCaptures().AddInteractiveTile();
            return 0;
        }
        PushCursorPosition();
        g_bLastClickRight = false;
        return 0;
    case hooks::kMiddleRelease:
        PushCursorPosition();
        g_bLastClickRight = false;
        return 0;
    case hooks::kRightRelease:
        if (interactiveRuns) {
            g_bClickScrollRunning = false;
            g_ScrollingCaptures().FinishInteractive();
            return 0;
        }
        PushCursorPosition();
        g_bLastClickRight = true;
        return 0;
    case hooks::kLeftPress:
        if (g_bAutoScrollRunning)
            g_ScrollingCaptures().FinishDocument();
        return 0;
    default:
        break;
    }
    // Other codes end here without effect.
    if (wParam >= 1 && wParam <= 22)
        DispatchCaptureMode(int32_t(wParam));
    return 0;
}

// The _REQUEST codes are the first of two steps: they hide the snapshot buttons, then post the
// real mode or start its countdown. The event loop thus gets to run between the hiding and the
// grab.
void CaptureDispatcher::DispatchCaptureMode(int32_t code)
{
    platform::X11Connection& x = platform::X11Connection::shared();
    // The cursor the screen shows now is drawn into the picture. A Screen
    // capture takes it and the active window once its grab is done.
    AskCapturePointerState();
    if (code != CAPTURE_SCREEN)
        TakeCapturePointerState();
    // The request cases below overwrite this with the real mode, because CountdownTick posts
    // g_nCaptureMode when the time is up. Left at the request code, the countdown would start
    // over.
    g_nCaptureMode = code;
    switch (code) {
    case CAPTURE_SCREEN_REQUEST:
        g_nCaptureMode = CAPTURE_SCREEN;
        g_bCapturePending = true;
        hideSnapshotButtons();
        if (g_CaptureSettings.screenCountdown)
            startCountdown(g_CaptureSettings.countdownTimeScr);
        else
            post(CAPTURE_SCREEN);
        break;
    case CAPTURE_SCREEN:
        // Either all monitors together or the fixed area from the settings.
        g_rcCapture = g_CaptureSettings.autoScreen ? virtualScreen() : g_CaptureSettings.screenArea;
        setTitle(CaptureModeTitleId(CAPTURE_SCREEN));
        CaptureByType(m_sources);
        break;
    case CAPTURE_WINDOW_REQUEST:
        g_nCaptureMode = CAPTURE_WINDOW;
        g_bCapturePending = true;
        hideSnapshotButtons();
        if (g_CaptureSettings.countdownWindow)
            startCountdown(g_CaptureSettings.countdownTimeWnd);
        else
            post(CAPTURE_WINDOW);
        break;
    case CAPTURE_WINDOW:
        // A window that closed since it was active, or one left unmapped (the
        // window manager gone), has nothing on screen to frame either.
        if (g_hForegroundWnd == 0 || platform::IsWindowMinimized(x, g_hForegroundWnd) ||
            !platform::IsWindowViewable(x, g_hForegroundWnd)) {
            // Nothing to frame: the whole desktop instead.
            g_nCaptureMode = CAPTURE_SCREEN;
            g_rcCapture = virtualScreen();
            setTitle(CaptureModeTitleId(CAPTURE_SCREEN));
            CaptureByType(m_sources);
        } else {
            setTitle(CaptureModeTitleId(CAPTURE_WINDOW));
            CaptureWindow(m_sources);
        }
        break;
    case CAPTURE_REGION:
    case CAPTURE_FREEHAND:
        g_bCapturePending = true;
        hideSnapshotButtons();
        setTitle(CaptureModeTitleId(code));
        StartInteractiveSelection();
        break;
    case CAPTURE_MENU:
        if (g_CaptureSettings.titleBar || g_CaptureSettings.menuBar)
            hideSnapshotButtons();
        setTitle(CaptureModeTitleId(CAPTURE_MENU));
        g_MenuCapture().Capture();
        break;
    case CAPTURE_POINTER:
        setTitle(CaptureModeTitleId(CAPTURE_POINTER));
        CaptureByType(m_sources);
        break;
    case CAPTURE_DOCUMENT:
    case CAPTURE_INTERACTIVE:
        hideSnapshotButtons();
        setTitle(CaptureModeTitleId(code));
        StartInteractiveSelection();
        break;
    case CAPTURE_SESSION:
        // One code both starts and ends a session; the flag tells which is meant.
        if (g_bSessionRunning) {
            g_bSessionRunning = false;
            g_bCapturePending = false;
            showTrayIconAgain();
            g_CaptureSessions().End();
        } else {
            g_bCapturePending = true;
            hideSnapshotButtons();
            setTitle(CaptureModeTitleId(CAPTURE_SESSION));
            g_bSessionRunning = true;
            ResetCaptureSession();
        }
        break;
    // The release starts the capture; the press only changes the button's look. The trigger is set
    // before the mode is sent, since StartInteractiveSelection reads it to hide the pointer. The
    // message is handled inside this call, so a Region button runs a nested DispatchCaptureMode
    // that has opened the cover before this case ends.
    case CAPTURE_SNAP_BUTTON_RELEASED: {
        SnapshotButtons& buttons = g_SnapshotButtons();
        buttons.SetPressed(false);
        buttons.Refresh(g_SnapshotButtonSettings.showNonStandard == 1);
        const int32_t mode = buttons.HotMode();
        g_nCaptureTrigger = CAPTURE_TRIGGER_SNAPSHOT_BUTTON;
        platform::sendMessage(this, WM_CAPTURE_EVENT, WPARAM(mode), 0);
        break;
    }
    case CAPTURE_SNAP_BUTTON_PRESSED:
        g_SnapshotButtons().SetPressed(true);
        g_SnapshotButtons().Refresh(g_SnapshotButtonSettings.showNonStandard == 1);
        break;
    case CAPTURE_OBJECT_REQUEST:
        g_nCaptureMode = CAPTURE_OBJECT;
        g_bCapturePending = true;
        hideSnapshotButtons();
        post(CAPTURE_OBJECT);
        break;
    case CAPTURE_OBJECT:
        setTitle(CaptureModeTitleId(CAPTURE_OBJECT));
        StartInteractiveSelection();
        break;
    case CAPTURE_HIDE_TO_TRAY:
        m_host.HideToTray();
        break;
    case CAPTURE_RESTORE:
        g_CaptureReceiver().BringMainWindowToFront();
        break;
    default:
        break;
    }
    // A Screen capture whose grab failed before it took them.
    TakeCapturePointerState();
}

// Opens the cover for the mode in g_nCaptureMode. Object, Document and Interactive share the
// picking shape and differ only in the pointer. What is set here is undone by OnCoverWndCapture on
// success and by cancelSelection on Escape.
void CaptureDispatcher::StartInteractiveSelection()
{
    m_bSelecting = true;
    const bool hideCursor = g_CaptureSettings.hideMouse || g_nCaptureTrigger == CAPTURE_TRIGGER_SNAPSHOT_BUTTON;
    int shape = COVER_PICK;
    int cursor = CaptureDispatchHost::kCursorObject;
    switch (g_nCaptureMode) {
    case CAPTURE_REGION:
        shape = COVER_RECTANGLE;
        cursor = CaptureDispatchHost::kCursorRegion;
        break;
    case CAPTURE_FREEHAND:
        shape = COVER_FREEHAND;
        cursor = CaptureDispatchHost::kCursorFreehand;
        break;
    case CAPTURE_DOCUMENT:
        cursor = CaptureDispatchHost::kCursorDocument;
        break;
    case CAPTURE_INTERACTIVE:
        cursor = CaptureDispatchHost::kCursorInteractive;
        break;
    default:
        break;
    }
    // This object is passed as the receiver, so the finished selection comes back through event().
    if (!ShowCoverWindow(hideCursor, shape, this, AccessibleCoverItem)) {
        // Nothing is on screen to end the selection: undo it and say why.
        m_bSelecting = false;
        g_bCapturePending = false;
        showTrayIconAgain();
        platform::messageBox(IDS_COVER_UNAVAILABLE);
        return;
    }
    m_host.SetCursor(cursor);
    // Clicks on the cover belong to the selection. Both ways out must pass 0 again, or the mouse
    // reports stay silent; the failure above returns before they are silenced.
    m_host.PassLeftButtonStatus(1);
}

// Runs when the user has finished selecting. The mode is still the one that opened the cover, as
// requests are dropped while m_bSelecting is on.
LRESULT CaptureDispatcher::OnCoverWndCapture()
{
    // Handed over in globals: the grab and the scrolling captures called below take no rectangle
    // or window as arguments.
    g_rcCapture = GetCoverSelectionRect();
    g_hTargetWnd = GetCoverSelectionWindow();
    // The selection ends before the grab, so that the grab's completion finds
    // the program ready for the next request.
    m_bSelecting = false;
    m_host.SetCursor(CaptureDispatchHost::kCursorArrow);
    m_host.PassLeftButtonStatus(0);
    switch (g_nCaptureMode) {
    case CAPTURE_REGION:
    case CAPTURE_FREEHAND:
        CaptureByType(m_sources);
        break;
    case CAPTURE_DOCUMENT:
        g_ScrollingCaptures().StartDocument();
        break;
    case CAPTURE_INTERACTIVE:
        g_ScrollingCaptures().StartInteractive();
        break;
    case CAPTURE_OBJECT:
        CaptureObject(m_sources);
        break;
    default:
        break;
    }
    return 0;
}

// Ten ticks make one counted second, with a beep at the end of each: a length of 3 takes 30 ticks
// and beeps three times. A length of 0 ends on the first tick without a beep.
void CaptureDispatcher::CountdownTick()
{
    if (!m_bCountdown)
        return;
    if (m_nCountdownTenths-- == 0) {
        --m_nCountdownSeconds;
        m_nCountdownTenths = 9;
        m_host.Beep();
    }
    if (m_nCountdownSeconds <= 0) {
        // Must be off before the posted mode is handled, or OnCaptureRequest would drop it as
        // busy.
        m_bCountdown = false;
        post(g_nCaptureMode);
    }
}

// The code comes back through event() and meets the same busy test as a request from outside.
void CaptureDispatcher::post(int32_t code, LPARAM lParam)
{
    platform::postMessage(this, WM_CAPTURE_EVENT, WPARAM(code), lParam);
}

void CaptureDispatcher::startCountdown(int32_t seconds)
{
    g_nCaptureTrigger = CAPTURE_TRIGGER_HOTKEY;
    // A stored length below 0 would never end and block every request.
    m_nCountdownSeconds = std::max(seconds, 0);
    // With 9 here the first second also lasts ten ticks: nine count down to 0 and the tenth finds
    // it there.
    m_nCountdownTenths = 9;
    m_bCountdown = true;
}

// Clears the flags that OnCaptureRequest tests for a grab, countdown or selection, so the next
// request is accepted. It also runs after the cover has closed itself, so CloseCoverWindow may be
// called with no cover open.
void CaptureDispatcher::cancelSelection()
{
    m_bSelecting = false;
    g_bGrabBusy = false;
    m_bCountdown = false;
    g_bCapturePending = false;
    // The cover closes itself on Escape while it has the keyboard; when
    // another program holds the keyboard, this Escape from the hook is the
    // only one there is.
    CloseCoverWindow();
    m_host.SetCursor(CaptureDispatchHost::kCursorArrow);
    m_host.PassLeftButtonStatus(0);
    showTrayIconAgain();
}

void CaptureDispatcher::hideSnapshotButtons()
{
    g_SnapshotButtons().HideForCapture();
}

// Used where a selection is given up or a session ends; does nothing unless the setting hides the
// snapshot buttons.
void CaptureDispatcher::showTrayIconAgain()
{
    if (!g_SnapshotButtonSettings.hideSnapshotButtons)
        return;
    g_SnapshotButtons().ShowTrayIcon();
}

// g_pCaptureImage must exist before a capture is dispatched. The title is set ahead of the grab or
// selection it belongs to.
void CaptureDispatcher::setTitle(int titleId)
{
    g_pCaptureImage->m_nTitleId = titleId;
}
