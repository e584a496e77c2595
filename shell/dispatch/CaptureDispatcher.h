#pragma once

#include "platform/framework/PrivateMessage.h"
#include "platform/x11/X11Connection.h"

#include <QObject>

#include <cstdint>
#include <functional>

// What the dispatcher asks of the parts around it: the main frame, the
// snapshot buttons, the scrolling, menu and session captures and the hook
// library. An empty entry does nothing (that part is not there yet).
struct CaptureDispatchLinks {
    // Snapshot buttons: hidden (with the tray icon) for a capture when the
    // settings say so; redrawn; drawn pressed or not; the capture mode of
    // the button under the pointer; whether a window is the buttons' own.
    std::function<void()> hideSnapshotButtonsForCapture = {};
    std::function<void(bool showNonStandard)> refreshSnapshotButtons = {};
    std::function<void(bool pressed)> setSnapshotButtonPressed = {};
    std::function<int32_t()> snapshotButtonHotMode = {};
    std::function<bool(platform::WindowId window)> isSnapshotButtonWindow = {};
    // The main frame.
    std::function<void()> hideToTray = {};
    // The pointer shape over the cover window (a cursor resource id), and
    // back to the arrow (0).
    std::function<void(int cursorId)> setCursor = {};
    std::function<void()> beep = {};
    // The captures built elsewhere.
    std::function<void()> captureMenu = {};
    std::function<void()> startCaptureSession = {};
    std::function<void()> endCaptureSession = {};
    std::function<void()> startDocumentCapture = {};
    std::function<void()> finishDocumentCapture = {};
    std::function<void()> startInteractiveCapture = {};
    std::function<void()> finishInteractiveCapture = {};
    std::function<void()> addInteractiveCaptureTile = {};
    // Silences (1) or restores (0) the hook library's mouse reports; the
    // library's own PassLeftButtonStatus unless replaced.
    std::function<int(int suspend)> passLeftButtonStatus;
};

// The main frame's side of the hook traffic and the front door of every
// capture: key releases become capture requests through the hotkeys,
// requests are ignored while the program is busy, each capture mode is
// prepared and started, the selection on the cover window is bracketed, and
// the delay countdown runs on the frame's timer.
//
// It receives WM_HOTKEY_EVENT, WM_CAPTURE_EVENT and "CoverWndCapture" as
// private messages and posts the capture requests to itself, so a request
// never runs inside the hook's call that caused it.
class CaptureDispatcher : public QObject {
    Q_OBJECT
public:
    // Modifier marks: 1 while a key held with the last hotkey is still to be
    // released, 2 otherwise; 0 before the first hotkey.
    enum Modifier { kAlt, kShift, kCtrl, kEsc, kModifierCount };

    explicit CaptureDispatcher(QObject* parent = nullptr);

    void SetLinks(CaptureDispatchLinks links);
    CaptureDispatchLinks& links() { return m_links; }

    platform::LRESULT OnHookKeyUp(platform::WPARAM wParam, platform::LPARAM lParam);
    platform::LRESULT OnCaptureRequest(platform::WPARAM wParam, platform::LPARAM lParam);
    void DispatchCaptureMode(int32_t code);
    void StartInteractiveSelection();
    platform::LRESULT OnCoverWndCapture();
    // The countdown's step of the frame's 100 ms timer.
    void CountdownTick();

    bool isSelecting() const { return m_bSelecting; }
    bool isCountingDown() const { return m_bCountdown; }
    int32_t countdownSeconds() const { return m_nCountdownSeconds; }
    int32_t sessionTicks() const { return m_nSessionTicks; }
    void setSessionTicks(int32_t ticks) { m_nSessionTicks = ticks; }
    int32_t modifierMark(Modifier key) const { return m_marks[key]; }

protected:
    bool event(QEvent* event) override;

private:
    void post(int32_t code, platform::LPARAM lParam = 0);
    void startCountdown(int32_t seconds);
    void cancelSelection();
    void hideSnapshotButtons();
    void showTrayIconAgain();
    void setCursor(int cursorId);
    void passLeftButtonStatus(int suspend);
    void setTitle(int titleId);

    CaptureDispatchLinks m_links;
    bool m_bSelecting = false;
    bool m_bCountdown = false;
    int32_t m_nCountdownSeconds = 0;
    int32_t m_nCountdownTenths = 0;
    int32_t m_nSessionTicks = 0;
    int32_t m_marks[kModifierCount] = {0, 0, 0, 0};
};

// The code a key release asks for by the hotkeys alone: the last of the ten
// slots (Screen, Window, Region, Menu, Freehand, Pointer, Document,
// Interactive, Session, Object) that matches; 256 for F1 with none of the
// four keys held; 0 for none.
int32_t HotkeyCodeFor(uint16_t virtualKey, bool escHeld, bool shiftHeld, bool ctrlHeld, bool altHeld);
