#pragma once

#include "platform/core/Geometry.h"

#include <vector>

namespace platform {

class X11Connection;

struct Monitor {
    Rect rect;
    bool primary = false;
    friend bool operator==(const Monitor&, const Monitor&) = default;
};

// The whole desktop in root coordinates: the root window's size, which spans
// every monitor. Empty without a connection.
Rect VirtualScreenRect(X11Connection& x);
// The monitors RandR reports, in its order; one monitor covering the virtual
// screen when the server has no RandR or reports none.
std::vector<Monitor> Monitors(X11Connection& x);
// The monitor RandR marks primary, else the first one.
Rect PrimaryMonitorRect(X11Connection& x);
// The current desktop's work area (_NET_WORKAREA); the virtual screen when the
// window manager publishes none.
Rect WorkArea(X11Connection& x);

}  // namespace platform
