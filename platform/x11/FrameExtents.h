#pragma once

#include "platform/x11/X11Connection.h"

#include <optional>

namespace platform {

// The window manager's frame around a client window, in pixels
// (_NET_FRAME_EXTENTS).
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

// The title band of a frame: the side border f and the caption height c
// (the top extent less the border). Title-bar buttons are taken as c wide,
// square as window managers draw them.
struct CaptionMetrics {
    int border = 0;
    int caption = 0;
    bool hasTitleBand() const { return caption > 0; }
};
CaptionMetrics CaptionMetricsOf(const FrameExtents& extents);

// The extents the window manager published for the window; nullopt when it
// published none (no window manager, an unmanaged or client-decorated window).
std::optional<FrameExtents> WindowFrameExtents(X11Connection& x, WindowId window);
// The extents a new normal window would get, asked of the window manager with
// _NET_REQUEST_FRAME_EXTENTS for an unmapped probe window; nullopt when no
// window manager runs or none answers within a moment.
std::optional<FrameExtents> RequestedFrameExtents(X11Connection& x);

}  // namespace platform
