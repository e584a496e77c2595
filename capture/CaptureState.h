#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/CursorImage.h"
#include "platform/x11/X11Connection.h"

#include <cstdint>

// The capture state shared by the grabs, the dispatcher, the timer, the
// snapshot buttons and the scrolling captures. g_bPrinting lives with the
// print call of the shared utilities.

// A capture request is waiting for the grab; a grab is running.
extern bool g_bCapturePending;
extern bool g_bGrabBusy;
// Clears both at start-up.
void ClearCaptureFlags();

// How a capture was started.
enum CaptureTrigger : int32_t {
    CAPTURE_TRIGGER_NONE = 0,
    CAPTURE_TRIGGER_HOTKEY = 1,  // a hotkey, or the end of a countdown
    CAPTURE_TRIGGER_SNAPSHOT_BUTTON = 2,
};

extern int32_t g_nCaptureMode;
// The active window when the request arrived, and the window being captured.
extern platform::WindowId g_hForegroundWnd;
extern platform::WindowId g_hTargetWnd;
// The grab's area; screen or frozen-screen coordinates as the mode has it
// (IsCaptureRectFrozen).
extern platform::Rect g_rcCapture;
// The cursor shape at request time, drawn into the pictures; a null image is
// no cursor.
extern platform::CursorImage g_hCaptureCursor;
extern int32_t g_nCaptureTrigger;
// Whether the last click outside a capture was a right click (the menu
// capture looks for the menu it opened).
extern bool g_bLastClickRight;
// The captured window's client area in screen coordinates, painted white
// when the client area is not wanted.
extern platform::Rect g_rcBlankClient;

// Whether g_rcCapture is held relative to the virtual screen's top-left corner
// (the frozen screen's pixels) while the current mode grabs: Region, Freehand,
// Object and the window grab; the other modes hold screen coordinates.
bool IsCaptureRectFrozen();

// The virtual screen's top-left corner: what turns frozen-screen coordinates
// into screen coordinates.
platform::Point VirtualScreenOrigin();
