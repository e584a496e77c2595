#pragma once

#include "platform/core/Geometry.h"

// The window manager's frame around a window, as the capture code measures it.

// The side border of the frame: how far the client area lies in from the
// frame's left edge.
int GetWindowFrameHeight(const platform::Rect& frame, const platform::Rect& client);
// The height of the title bar: the frame's top extent without the side
// border.
int GetCaptionHeight(const platform::Rect& frame, const platform::Rect& client);
// Whether the desktop draws windows with a visual theme of its own; an X11
// desktop has no such engine.
bool IsVisualThemeActive();
