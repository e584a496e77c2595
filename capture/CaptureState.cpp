/*
 * Defines the globals that the steps of a capture share.
 */
#include "capture/CaptureState.h"

#include "capture/CaptureMode.h"
#include "settings/DisplayMetrics.h"

bool g_bCapturePending = false;
bool g_bGrabBusy = false;
int32_t g_nCaptureMode = 0;
platform::WindowId g_hForegroundWnd = 0;
platform::WindowId g_hTargetWnd = 0;
platform::Rect g_rcCapture;
platform::CursorImage g_hCaptureCursor;
int32_t g_nCaptureTrigger = CAPTURE_TRIGGER_NONE;
bool g_bLastClickRight = false;
platform::Rect g_rcBlankClient;

void ClearCaptureFlags()
{
    g_bCapturePending = false;
    g_bGrabBusy = false;
}

// The answer follows g_nCaptureMode at the time of the call, so the mode and g_rcCapture have to
// be changed together.
bool IsCaptureRectFrozen()
{
    switch (g_nCaptureMode) {
    case CAPTURE_WINDOW:
    case CAPTURE_REGION:
    case CAPTURE_FREEHAND:
    case CAPTURE_OBJECT:
        return true;
    default:
        return false;
    }
}

platform::Point VirtualScreenOrigin()
{
    // With the corner at x -1920, frozen x 100 is screen x -1820.
    return g_DisplayMetrics.virtualScreen.topLeft();
}
