#include "hooks/ReportPoster.h"

#include "hooks/HookMessages.h"
#include "hooks/HookSharedData.h"

#include <X11/Xlib.h>

namespace hooks {

ReportPoster::ReportPoster(Display* display)
    : m_display(display),
      m_hotkeyAtom(XInternAtom(display, kHotkeyEventAtom, False)),
      m_captureAtom(XInternAtom(display, kCaptureEventAtom, False))
{
}

void ReportPoster::postHotkey(uint32_t wParam, uint32_t lParam)
{
    post(m_hotkeyAtom, wParam, lParam);
}

void ReportPoster::postCapture(uint32_t wParam, uint32_t lParam)
{
    post(m_captureAtom, wParam, lParam);
}

void ReportPoster::flush()
{
    XFlush(m_display);
}

void ReportPoster::post(unsigned long type, uint32_t wParam, uint32_t lParam)
{
    const Window target = sharedData().targetWindow.load();
    if (target == 0)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(wParam);
    event.xclient.data.l[1] = static_cast<long>(lParam);
    // No event mask: the event goes to the client that made the window.
    XSendEvent(m_display, target, False, NoEventMask, &event);
}

}  // namespace hooks
