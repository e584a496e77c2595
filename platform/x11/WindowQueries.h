#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <optional>
#include <vector>

namespace platform {

// Questions about other programs' windows. A window that vanishes while it is
// asked about gives the empty answer (0, nullopt, false), never an error.
// "Window" means the client window a program made and the window manager
// knows (WM_STATE), as _NET_ACTIVE_WINDOW names it; its frame is the window
// manager's.

// The window the window manager marks active; 0 when none is.
WindowId ActiveWindow(X11Connection& x);
// The child of the root that holds the window (the window manager's frame, or
// the window itself when it is not framed); 0 when the window is gone.
WindowId TopLevelOf(X11Connection& x, WindowId window);
// The client window inside a child of the root (itself when it has none).
WindowId ClientOf(X11Connection& x, WindowId topLevel);
// The client window that holds any window of it (a child control, a frame).
WindowId ClientWindowOf(X11Connection& x, WindowId window);

// The window with its frame in root coordinates: the client area widened by
// _NET_FRAME_EXTENTS and narrowed by _GTK_FRAME_EXTENTS (the invisible
// shadow of a client-decorated window); without frame extents, the top-level
// window that holds it.
std::optional<Rect> FrameRect(X11Connection& x, WindowId window);
// The window's own area in root coordinates, without a client-drawn shadow.
std::optional<Rect> ClientRect(X11Connection& x, WindowId window);
// The rectangles of the window's bounding shape in root coordinates; nullopt
// when the window is not shaped (it covers its whole rectangle) or is gone.
std::optional<std::vector<Rect>> WindowShape(X11Connection& x, WindowId window);

// Minimised (hidden or iconic).
bool IsWindowMinimized(X11Connection& x, WindowId window);
bool IsWindowViewable(X11Connection& x, WindowId window);
// Asks the window manager to activate the window and give it the focus.
bool RequestActivation(X11Connection& x, WindowId window);

}  // namespace platform
