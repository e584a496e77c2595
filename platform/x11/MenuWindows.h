#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <vector>

namespace platform {

struct MenuWindow {
    WindowId window = 0;
    Rect rect;  // root coordinates, border included
};

// The menus other programs have open: the viewable override-redirect children
// of the root that lie at least partly on the screen, that this process did
// not make, and whose _NET_WM_WINDOW_TYPE is a drop-down, pop-up or plain
// menu, a normal window (Qt's context menus) or not set (xterm's menus carry
// none). Lowest in the stacking order
// first, so a menu comes before the submenus opened from it.
std::vector<MenuWindow> OpenMenuWindows(X11Connection& x);

// The root, or a window of type _NET_WM_WINDOW_TYPE_DESKTOP.
bool IsDesktopWindow(X11Connection& x, WindowId window);

}  // namespace platform
