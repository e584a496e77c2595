#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

// Whether a compositing manager draws the desktop (window frames may then be
// translucent or shadowed).
bool IsCompositionEnabled();
// The window's rectangle with its frame as the screen shows it, in screen
// coordinates; false (and an empty rectangle) when the window is gone.
bool GetExtendedFrameBounds(platform::WindowId window, platform::Rect& rect);
