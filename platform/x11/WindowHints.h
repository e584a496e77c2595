#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <QString>

#include <optional>

namespace platform {

// What the window manager and the program say about a client window
// (EWMH and ICCCM), one round trip each. A window that is gone answers as
// one without the hint.

// A child of the root (a frame, or a window the window manager left
// unframed): its area in root coordinates, border included, and whether it
// is viewable; nullopt when it is gone.
struct TopLevelPlacement {
    Rect rect;
    bool viewable = false;
};
std::optional<TopLevelPlacement> TopLevelPlacementOf(X11Connection& x, WindowId topLevel);

// _NET_WM_STATE holds _NET_WM_STATE_HIDDEN.
bool IsWindowHidden(X11Connection& x, WindowId window);
// _NET_WM_WINDOW_TYPE is the desktop or a dock.
bool IsDesktopOrDock(X11Connection& x, WindowId window);

// The actions _NET_WM_ALLOWED_ACTIONS grants; nullopt when the window
// manager publishes none for the window.
struct AllowedActions {
    bool close = false;
    bool minimize = false;
    bool maximize = false;
};
std::optional<AllowedActions> WindowAllowedActions(X11Connection& x, WindowId window);

// _NET_WM_NAME, else WM_NAME; empty when the window has neither.
QString WindowTitle(X11Connection& x, WindowId window);

}  // namespace platform
