#pragma once

#include "platform/x11/X11Connection.h"

namespace platform {

// The windows this process makes outside the toolkit (the snapshot strip,
// the cover and effect windows) carry its process id like any toolkit
// window, so that searches for other programs' windows (their open menus)
// pass them over.
void MarkAsOwnWindow(X11Connection& x, WindowId window);
bool IsOwnWindow(X11Connection& x, WindowId window);

}  // namespace platform
