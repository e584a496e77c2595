#pragma once

#include "platform/framework/PrivateMessage.h"

// The main frame's hook and capture traffic and its timer's countdown step,
// as the capture dispatcher takes them.
class CaptureEvents {
public:
    // WM_HOTKEY_EVENT: a key was released somewhere on the desktop.
    virtual platform::LRESULT OnHookKeyUp(platform::WPARAM wParam, platform::LPARAM lParam) = 0;
    // WM_CAPTURE_EVENT: a capture request or a hook event code.
    virtual platform::LRESULT OnCaptureRequest(platform::WPARAM wParam, platform::LPARAM lParam) = 0;
    // The selection cover window's registered message.
    virtual platform::LRESULT OnCoverWndCapture() = 0;
    // One tenth of a second of the delay countdown, while it runs.
    virtual bool isCountingDown() const = 0;
    virtual void CountdownTick() = 0;

protected:
    ~CaptureEvents() = default;
};
