#include "shell/dispatch/CaptureDispatcher.h"

#include "capture/Capture.h"
#include "capture/CaptureCompletion.h"
#include "capture/CaptureMode.h"
#include "capture/CaptureState.h"
#include "capture/CoverWindow.h"
#include "settings/CaptureSettings.h"
#include "settings/HotkeySettings.h"
#include "settings/SnapshotButtonSettings.h"
#include "hooks/HookMessages.h"
#include "hooks/Vane8.h"
#include "imaging/CaptureBuffers.h"
#include "platform/core/MessageService.h"
#include "platform/core/VirtualKeys.h"
#include "platform/x11/CursorImage.h"
#include "platform/x11/WindowQueries.h"
#include "common/PrintImageNow.h"
#include "shell/dispatch/CaptureMessages.h"
#include "shell/dispatch/CursorHistory.h"
#include "settings/ApplicationGlobals.h"
#include "settings/DisplayMetrics.h"
#include "settings/MyWorkOptions.h"

#include <algorithm>
#include <array>

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

// The slots in the order they are tried; a later match wins.
constexpr std::array<int, kHotkeySlotCount> kSlotTestOrder{
    kHotkeyScreen,   kHotkeyWindow,   kHotkeyRegion,      kHotkeyMenu,    kHotkeyFreehand,
    kHotkeyPointer,  kHotkeyDocument, kHotkeyInteractive, kHotkeySession, kHotkeyObject,
};

// Cursor resources of the selections.
constexpr int kCursorRegion = 805;
constexpr int kCursorFreehand = 806;
constexpr int kCursorObject = 807;
constexpr int kCursorDocument = 808;
constexpr int kCursorInteractive = 815;

constexpr uint16_t kKeyB = 'B', kKeyC = 'C', kKeyF = 'F', kKeyO = 'O', kKeyP = 'P', kKeyS = 'S', kKeyW = 'W';

void flip(int32_t& flag)
{
    flag = flag ? 0 : 1;
}

platform::Rect virtualScreen()
{
    return g_DisplayMetrics.virtualScreen;
}

}  // namespace

int32_t HotkeyCodeFor(uint16_t virtualKey, bool escHeld, bool shiftHeld, bool ctrlHeld, bool altHeld)
{
    int32_t code = (virtualKey == platform::VK_F1 && !escHeld && !shiftHeld && !ctrlHeld && !altHeld) ? CAPTURE_HELP : 0;
    for (const int slot : kSlotTestOrder)
        if (g_HotkeySettings.hotkeys[size_t(slot)].matches(virtualKey, escHeld, shiftHeld, ctrlHeld, altHeld))
            code = kHotkeyCaptureModes[size_t(slot)];
    return code;
}

CaptureDispatcher::CaptureDispatcher(QObject* parent) : QObject(parent)
{
    m_links.passLeftButtonStatus = [](int suspend) { return PassLeftButtonStatus(suspend); };
}

void CaptureDispatcher::SetLinks(CaptureDispatchLinks links)
{
    if (!links.passLeftButtonStatus)
        links.passLeftButtonStatus = m_links.passLeftButtonStatus;
    m_links = std::move(links);
}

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

LRESULT CaptureDispatcher::OnHookKeyUp(WPARAM wParam, LPARAM lParam)
{
    const uint16_t key = uint16_t(wParam & hooks::kVirtualKeyMask);
    const bool altHeld = !(wParam & hooks::kAltUp);
    const bool ctrlHeld = !(wParam & hooks::kCtrlUp);
    const bool shiftHeld = !(wParam & hooks::kShiftUp);
    const bool escHeld = !(wParam & hooks::kEscUp);

    // Any key ends a running scrolling capture.
    if (g_bClickScrollRunning) {
        g_bClickScrollRunning = false;
        if (m_links.finishInteractiveCapture)
            m_links.finishInteractiveCapture();
        return 0;
    }
    if (g_bAutoScrollRunning) {
        if (m_links.finishDocumentCapture)
            m_links.finishDocumentCapture();
        return 0;
    }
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
        m_marks[kShift] = shiftMarked || shiftHeld ? 1 : 2;
        m_marks[kCtrl] = ctrlHeld ? 1 : 2;
        m_marks[kAlt] = altHeld ? 1 : 2;
        m_marks[kEsc] = escHeld ? 1 : 2;
        g_nCaptureTrigger = CAPTURE_TRIGGER_HOTKEY;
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

LRESULT CaptureDispatcher::OnCaptureRequest(WPARAM wParam, LPARAM lParam)
{
    if (g_bGrabBusy || m_bCountdown || g_bPrinting || m_bSelecting)
        return 0;
    const bool interactiveRuns = g_bClickScrollRunning;
    switch (wParam) {
    case hooks::kWindowChanged:
        if (m_links.isSnapshotButtonWindow && m_links.isSnapshotButtonWindow(platform::WindowId(lParam)))
            return 0;
        if (m_links.refreshSnapshotButtons)
            m_links.refreshSnapshotButtons(g_SnapshotButtonSettings.showNonStandard == 1);
        return 0;
    case hooks::kLeftRelease:
        if (interactiveRuns) {
            if (m_links.addInteractiveCaptureTile)
                m_links.addInteractiveCaptureTile();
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
            if (m_links.finishInteractiveCapture)
                m_links.finishInteractiveCapture();
            return 0;
        }
        PushCursorPosition();
        g_bLastClickRight = true;
        return 0;
    case hooks::kLeftPress:
        if (g_bAutoScrollRunning && m_links.finishDocumentCapture)
            m_links.finishDocumentCapture();
        return 0;
    default:
        break;
    }
    // The cursor the screen shows now is drawn into the picture.
    g_hCaptureCursor = platform::CurrentCursorImage(platform::X11Connection::shared()).value_or(platform::CursorImage{});
    if (wParam >= 1 && wParam <= 22)
        DispatchCaptureMode(int32_t(wParam));
    return 0;
}

void CaptureDispatcher::DispatchCaptureMode(int32_t code)
{
    platform::X11Connection& x = platform::X11Connection::shared();
    g_hForegroundWnd = x.isOpen() ? platform::ActiveWindow(x) : 0;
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
        g_rcCapture = g_CaptureSettings.autoScreen ? virtualScreen() : g_CaptureSettings.screenArea;
        setTitle(CaptureModeTitleId(CAPTURE_SCREEN));
        CaptureByType();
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
            CaptureByType();
        } else {
            setTitle(CaptureModeTitleId(CAPTURE_WINDOW));
            CaptureWindow();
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
        if (m_links.captureMenu)
            m_links.captureMenu();
        break;
    case CAPTURE_POINTER:
        setTitle(CaptureModeTitleId(CAPTURE_POINTER));
        CaptureByType();
        break;
    case CAPTURE_DOCUMENT:
    case CAPTURE_INTERACTIVE:
        hideSnapshotButtons();
        setTitle(CaptureModeTitleId(code));
        StartInteractiveSelection();
        break;
    case CAPTURE_SESSION:
        if (g_bSessionRunning) {
            g_bSessionRunning = false;
            g_bCapturePending = false;
            showTrayIconAgain();
            if (m_links.endCaptureSession)
                m_links.endCaptureSession();
        } else {
            g_bCapturePending = true;
            hideSnapshotButtons();
            setTitle(CaptureModeTitleId(CAPTURE_SESSION));
            g_bSessionRunning = true;
            m_nSessionTicks = 0;
            if (m_links.startCaptureSession)
                m_links.startCaptureSession();
        }
        break;
    case CAPTURE_SNAP_BUTTON_RELEASED: {
        if (m_links.setSnapshotButtonPressed)
            m_links.setSnapshotButtonPressed(false);
        if (m_links.refreshSnapshotButtons)
            m_links.refreshSnapshotButtons(g_SnapshotButtonSettings.showNonStandard == 1);
        const int32_t mode = m_links.snapshotButtonHotMode ? m_links.snapshotButtonHotMode() : 0;
        g_nCaptureTrigger = CAPTURE_TRIGGER_SNAPSHOT_BUTTON;
        platform::sendMessage(this, WM_CAPTURE_EVENT, WPARAM(mode), 0);
        break;
    }
    case CAPTURE_SNAP_BUTTON_PRESSED:
        if (m_links.setSnapshotButtonPressed)
            m_links.setSnapshotButtonPressed(true);
        if (m_links.refreshSnapshotButtons)
            m_links.refreshSnapshotButtons(g_SnapshotButtonSettings.showNonStandard == 1);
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
        if (m_links.hideToTray)
            m_links.hideToTray();
        break;
    case CAPTURE_RESTORE:
        if (const CaptureCompletionLinks& links = GetCaptureCompletionLinks(); links.bringMainWindowToFront)
            links.bringMainWindowToFront();
        break;
    default:
        break;
    }
}

void CaptureDispatcher::StartInteractiveSelection()
{
    m_bSelecting = true;
    const bool hideCursor = g_CaptureSettings.hideMouse || g_nCaptureTrigger == CAPTURE_TRIGGER_SNAPSHOT_BUTTON;
    int shape = COVER_PICK;
    int cursor = kCursorObject;
    switch (g_nCaptureMode) {
    case CAPTURE_REGION:
        shape = COVER_RECTANGLE;
        cursor = kCursorRegion;
        break;
    case CAPTURE_FREEHAND:
        shape = COVER_FREEHAND;
        cursor = kCursorFreehand;
        break;
    case CAPTURE_DOCUMENT:
        cursor = kCursorDocument;
        break;
    case CAPTURE_INTERACTIVE:
        cursor = kCursorInteractive;
        break;
    default:
        break;
    }
    SetCoverNotifyWindow(this);
    if (!ShowCoverWindow(hideCursor, shape)) {
        // Nothing is on screen to end the selection: undo it and say why.
        m_bSelecting = false;
        g_bCapturePending = false;
        showTrayIconAgain();
        platform::messageBox(IDS_COVER_UNAVAILABLE);
        return;
    }
    setCursor(cursor);
    passLeftButtonStatus(1);
}

LRESULT CaptureDispatcher::OnCoverWndCapture()
{
    g_rcCapture = GetCoverSelectionRect();
    g_hTargetWnd = GetCoverSelectionWindow();
    // The selection ends before the grab, so that the grab's completion finds
    // the program ready for the next request.
    m_bSelecting = false;
    setCursor(0);
    passLeftButtonStatus(0);
    switch (g_nCaptureMode) {
    case CAPTURE_REGION:
    case CAPTURE_FREEHAND:
        CaptureByType();
        break;
    case CAPTURE_DOCUMENT:
        if (m_links.startDocumentCapture)
            m_links.startDocumentCapture();
        break;
    case CAPTURE_INTERACTIVE:
        if (m_links.startInteractiveCapture)
            m_links.startInteractiveCapture();
        break;
    case CAPTURE_OBJECT:
        CaptureObject();
        break;
    default:
        break;
    }
    return 0;
}

void CaptureDispatcher::CountdownTick()
{
    if (!m_bCountdown)
        return;
    if (m_nCountdownTenths-- == 0) {
        --m_nCountdownSeconds;
        m_nCountdownTenths = 9;
        if (m_links.beep)
            m_links.beep();
    }
    if (m_nCountdownSeconds <= 0) {
        m_bCountdown = false;
        post(g_nCaptureMode);
    }
}

void CaptureDispatcher::post(int32_t code, LPARAM lParam)
{
    platform::postMessage(this, WM_CAPTURE_EVENT, WPARAM(code), lParam);
}

void CaptureDispatcher::startCountdown(int32_t seconds)
{
    g_nCaptureTrigger = CAPTURE_TRIGGER_HOTKEY;
    // A stored length below 0 would never end and block every request.
    m_nCountdownSeconds = std::max(seconds, 0);
    m_nCountdownTenths = 9;
    m_bCountdown = true;
}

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
    setCursor(0);
    passLeftButtonStatus(0);
    showTrayIconAgain();
}

void CaptureDispatcher::hideSnapshotButtons()
{
    if (m_links.hideSnapshotButtonsForCapture)
        m_links.hideSnapshotButtonsForCapture();
}

void CaptureDispatcher::showTrayIconAgain()
{
    if (!g_SnapshotButtonSettings.hideSnapshotButtons)
        return;
    if (const CaptureCompletionLinks& links = GetCaptureCompletionLinks(); links.showTrayIcon)
        links.showTrayIcon();
}

void CaptureDispatcher::setCursor(int cursorId)
{
    if (m_links.setCursor)
        m_links.setCursor(cursorId);
}

void CaptureDispatcher::passLeftButtonStatus(int suspend)
{
    if (m_links.passLeftButtonStatus)
        m_links.passLeftButtonStatus(suspend);
}

void CaptureDispatcher::setTitle(int titleId)
{
    g_pCaptureImage->m_nTitleId = titleId;
}
