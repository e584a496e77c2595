#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <optional>

namespace platform {

// An element inside another program's window, as that program's
// accessibility interface (AT-SPI) reports it.
struct AccessibleItem {
    enum Role { Other, ListItem, TreeItem, ToolbarButton };
    Rect rect;  // root coordinates
    Role role = Other;
};

// The innermost element of the window's program at the point: a list item,
// a tree item, a toolbar button, else whatever element lies there. Nullopt
// when the program offers no accessibility, the desktop has no AT-SPI bus,
// or the program does not answer within the time-out: a hung program never
// holds up the caller for longer than that.
std::optional<AccessibleItem> AccessibleItemAt(X11Connection& x, WindowId window, Point at, int timeoutMs = 250);

}  // namespace platform
