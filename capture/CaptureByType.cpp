#include "capture/Capture.h"

#include "capture/CaptureMode.h"
#include "capture/CaptureState.h"
#include "capture/GrabSources.h"
#include "capture/MenuCapture.h"
#include "imaging/CaptureBuffers.h"
#include "platform/x11/WindowQueries.h"
#include "settings/CaptureSettings.h"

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

bool menuWindowVisible(MenuCapture& menuCapture)
{
    const platform::WindowId menu = menuCapture.MenuWindow();
    return menu != 0 && platform::IsWindowViewable(platform::X11Connection::shared(), menu);
}

void moveToScreenCoordinates()
{
    const platform::Point origin = VirtualScreenOrigin();
    g_rcCapture.offset(origin.x, origin.y);
}

void grabForMode(const GrabSources& sources)
{
    switch (g_nCaptureMode) {
    case CAPTURE_SCREEN:
        GrabScreenRect();
        break;
    case CAPTURE_WINDOW:
    case CAPTURE_OBJECT:
        GrabWindowImage(sources);
        moveToScreenCoordinates();
        break;
    case CAPTURE_REGION:
        GrabFrozenRect(sources);
        break;
    case CAPTURE_MENU:
        if (MenuCapture& menuCapture = g_MenuCapture(); g_CaptureSettings.eraseBack &&
                                                        (g_CaptureSettings.pulldown || g_CaptureSettings.cascading) &&
                                                        menuWindowVisible(menuCapture)) {
            menuCapture.GrabMenuWindows();
        } else {
            moveToScreenCoordinates();
            GrabScreenRect();
        }
        break;
    case CAPTURE_FREEHAND:
        GrabFreehandShape(sources);
        break;
    case CAPTURE_POINTER:
        GrabPointer();
        break;
    default:
        break;
    }
}

}  // namespace

int CaptureByType(const GrabSources& sources)
{
    const GrabBusyScope busy;
    try {
        grabForMode(sources);
    } catch (...) {
        // Whatever the grab left half made is no picture; the completion
        // then drops the capture.
        ResetCaptureBuffers();
    }
    return sources.CompleteCapture();
}

void CaptureWindow(const GrabSources& sources)
{
    g_hTargetWnd = g_hForegroundWnd;
    ComputeWindowCaptureRect();
    ClampCaptureRect();
    CaptureByType(sources);
}

void CaptureObject(const GrabSources& sources)
{
    CaptureByType(sources);
}
