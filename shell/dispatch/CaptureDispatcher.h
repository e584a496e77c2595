#pragma once

#include "shell/dispatch/CaptureDispatchHost.h"
#include "shell/dispatch/CaptureEvents.h"

#include <QObject>

#include <cstdint>

class GrabSources;

// The main frame's side of the hook traffic and the front door of every
// capture: key releases become capture requests through the hotkeys,
// requests are ignored while the program is busy, each capture mode is
// prepared and started, the selection on the cover window is bracketed, and
// the delay countdown runs on the frame's timer. The snapshot buttons, the
// menu, session and scrolling captures are reached through their wires.
//
// It receives WM_HOTKEY_EVENT, WM_CAPTURE_EVENT and "CoverWndCapture" as
// private messages and posts the capture requests to itself, so a request
// never runs inside the hook's call that caused it.
class CaptureDispatcher : public QObject, public CaptureEvents {
    Q_OBJECT
public:
    // Modifier marks: 1 while a key held with the last hotkey is still to be
    // released, 2 otherwise; 0 before the first hotkey.
    enum Modifier { kAlt, kShift, kCtrl, kEsc, kModifierCount };

    // sources: where the grabs read the selection and hand their picture on.
    CaptureDispatcher(CaptureDispatchHost& host, const GrabSources& sources, QObject* parent = nullptr);

    platform::LRESULT OnHookKeyUp(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT OnCaptureRequest(platform::WPARAM wParam, platform::LPARAM lParam) override;
    void DispatchCaptureMode(int32_t code);
    void StartInteractiveSelection();
    platform::LRESULT OnCoverWndCapture() override;
    // The countdown's step of the frame's 100 ms timer.
    void CountdownTick() override;

    bool isSelecting() const { return m_bSelecting; }
    bool isCountingDown() const override { return m_bCountdown; }
    int32_t countdownSeconds() const { return m_nCountdownSeconds; }
    int32_t modifierMark(Modifier key) const { return m_marks[key]; }

protected:
    bool event(QEvent* event) override;

private:
    void post(int32_t code, platform::LPARAM lParam = 0);
    void startCountdown(int32_t seconds);
    void cancelSelection();
    void hideSnapshotButtons();
    void showTrayIconAgain();
    void setTitle(int titleId);

    CaptureDispatchHost& m_host;
    const GrabSources& m_sources;
    bool m_bSelecting = false;
    bool m_bCountdown = false;
    int32_t m_nCountdownSeconds = 0;
    int32_t m_nCountdownTenths = 0;
    int32_t m_marks[kModifierCount] = {0, 0, 0, 0};
};

// The code a key release asks for by the hotkeys alone: the last of the ten
// slots (Screen, Window, Region, Menu, Freehand, Pointer, Document,
// Interactive, Session, Object) that matches; 256 for F1 with none of the
// four keys held; 0 for none.
int32_t HotkeyCodeFor(uint16_t virtualKey, bool escHeld, bool shiftHeld, bool ctrlHeld, bool altHeld);
