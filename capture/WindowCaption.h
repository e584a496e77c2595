#pragma once

#include "platform/x11/X11Connection.h"

// Title-bar facts of other programs' windows.

// Whether a visual theme draws the title bars; never on X11, where the
// window manager draws them.
bool IsVisualThemeActive();
// The side border of the window's frame (_NET_FRAME_EXTENTS); 0 when the
// window manager published none.
int GetWindowFrameHeight(platform::WindowId window);
