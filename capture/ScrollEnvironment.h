#pragma once

#include "platform/core/Geometry.h"

#include <QString>

#include <cstdint>

class ScreenRectSource;

// What the scrolling captures need of the world besides the screen's pixels:
// a monotonic clock, the target under the pointer and input to it. Tests put
// a scripted one in the place of the live one.
class ScrollEnvironment {
public:
    virtual ~ScrollEnvironment() = default;

    virtual const ScreenRectSource& Screen() const = 0;
    // Milliseconds of a monotonic clock; differences are taken unsigned.
    virtual uint32_t Now() const = 0;
    // Lets the time pass without handling anything.
    virtual void Wait(int milliseconds) = 0;

    // Finds the target under the pointer after our own events were handled
    // for settleMilliseconds: g_hTargetWnd and, in g_ScrollCapture, what it
    // offers (class flags, targetArea, its scroll bars and their width).
    virtual void LocateTarget(int settleMilliseconds) = 0;
    // The target's window rectangle, taken in place of a scrolling capture.
    virtual platform::Rect TargetWindowRect() const = 0;
    // The title of the window that was active at the request.
    virtual QString ForegroundTitle() const = 0;

    // Whether the target reported a vertical scroll bar that takes line
    // steps; they need no focus and inject no input.
    virtual bool HasLineStepBar() const = 0;
    virtual void StepBarDown(int increments) = 0;
    // Wheel notches down with the pointer inside the area.
    virtual void TurnWheel(int notches) = 0;
    // Whether keys may be sent: the target's window is active and no
    // modifier or button is held.
    virtual bool KeysAllowed() const = 0;
    virtual void PressDownKeys(int count) = 0;
};
