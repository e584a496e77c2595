#include "capture/Capture.h"

#include "capture/CaptureMode.h"
#include "capture/CaptureSeams.h"
#include "capture/CaptureState.h"
#include "settings/CaptureSettings.h"
#include "imaging/CaptureBuffers.h"
#include "platform/x11/WindowQueries.h"

namespace {

// The busy state lasts from the grab to the end of its completion, and ends
// on every path out of it: a capture that failed half-way must not leave every
// later request ignored.
class GrabBusyScope {
public:
    GrabBusyScope() { g_bGrabBusy = true; }
    ~GrabBusyScope()
    {
        g_bGrabBusy = false;
        g_bCapturePending = false;
    }
    GrabBusyScope(const GrabBusyScope&) = delete;
    GrabBusyScope& operator=(const GrabBusyScope&) = delete;
};

bool menuWindowVisible(const CaptureSeams& seams)
{
    const platform::WindowId menu = seams.menuWindow ? seams.menuWindow() : 0;
    return menu != 0 && platform::IsWindowViewable(platform::X11Connection::shared(), menu);
}

void moveToScreenCoordinates()
{
    const platform::Point origin = VirtualScreenOrigin();
    g_rcCapture.offset(origin.x, origin.y);
}

void grabForMode()
{
    const CaptureSeams& seams = GetCaptureSeams();
    switch (g_nCaptureMode) {
    case CAPTURE_SCREEN:
        GrabScreenRect();
        break;
    case CAPTURE_WINDOW:
    case CAPTURE_OBJECT:
        GrabWindowImage();
        moveToScreenCoordinates();
        break;
    case CAPTURE_REGION:
        GrabFrozenRect();
        break;
    case CAPTURE_MENU:
        if (g_CaptureSettings.eraseBack && (g_CaptureSettings.pulldown || g_CaptureSettings.cascading) &&
            seams.grabMenuWindows && menuWindowVisible(seams)) {
            seams.grabMenuWindows();
        } else {
            moveToScreenCoordinates();
            GrabScreenRect();
        }
        break;
    case CAPTURE_FREEHAND:
        GrabFreehandShape();
        break;
    case CAPTURE_POINTER:
        GrabPointer();
        break;
    default:
        break;
    }
}

}  // namespace

int CaptureByType()
{
    const GrabBusyScope busy;
    try {
        grabForMode();
    } catch (...) {
        // Whatever the grab left half made is no picture; the completion
        // then drops the capture.
        ResetCaptureBuffers();
    }
    const CaptureSeams& seams = GetCaptureSeams();
    return seams.completeCapture ? seams.completeCapture() : 0;
}

void CaptureWindow()
{
    g_hTargetWnd = g_hForegroundWnd;
    ComputeWindowCaptureRect();
    ClampCaptureRect();
    CaptureByType();
}

void CaptureObject()
{
    CaptureByType();
}
