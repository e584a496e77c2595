/*
 * Finds how wide a window's frame is, either from what the window manager published for it or by
 * asking on behalf of a window not yet made. The request path creates a probe window that is never
 * mapped, sends a message to the root and polls until the property appears on the probe or the
 * time is up. Both paths end in WindowFrameExtents.
 */
#include "platform/x11/FrameExtents.h"

#include <QDeadlineTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace platform {

namespace {

// Window managers answer a frame-extents request at once; this bounds the
// wait for one that does not support it.
constexpr int kRequestAnswerMs = 300;

bool windowManagerRuns(X11Connection& x)
{
    // Without this test a desktop with no window manager would cost the full wait for an answer
    // that cannot come.
    const std::vector<unsigned long> check = x.property32(x.root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    return !check.empty() && check.front() != 0;
}

}  // namespace

CaptionMetrics CaptionMetricsOf(const FrameExtents& extents)
{
    // A left extent of 4 and a top of 28 give border 4 and caption 24; a top no larger than the
    // left gives caption 0, so no title band.
    return {extents.left, std::max(0, extents.top - extents.left)};
}

std::optional<FrameExtents> WindowFrameExtents(X11Connection& x, WindowId window)
{
    const std::vector<unsigned long> values = x.property32(window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (values.size() != 4)
        return std::nullopt;
    return FrameExtents{int(values[0]), int(values[1]), int(values[2]), int(values[3])};
}

std::optional<FrameExtents> RequestedFrameExtents(X11Connection& x)
{
    if (!x.isOpen() || !windowManagerRuns(x))
        return std::nullopt;
    Display* display = x.display();
    XSetWindowAttributes attributes{};
    // Selected at creation, before the request goes out, so the answer's notification cannot be
    // missed.
    attributes.event_mask = PropertyChangeMask;
    const Window probe = XCreateWindow(display, x.root(), 0, 0, 100, 100, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWEventMask, &attributes);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = x.atom("_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    XSendEvent(display, x.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    std::optional<FrameExtents> extents;
    const QDeadlineTimer deadline(kRequestAnswerMs);
    while (!extents && !deadline.hasExpired()) {
        XEvent event{};
        // A change of some other property leaves extents empty and the loop goes on.
        if (XCheckTypedWindowEvent(display, probe, PropertyNotify, &event))
            extents = WindowFrameExtents(x, probe);
        else
            QThread::msleep(5);
    }
    XDestroyWindow(display, probe);
    XFlush(display);
    return extents;
}

}  // namespace platform
