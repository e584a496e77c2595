#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <optional>

namespace platform {

// What a program's accessibility interface (AT-SPI) says about the menu bar
// of one of its windows.
struct AccessibleMenuBar {
    // The menu bar's rectangle (root coordinates); nullopt when the window
    // has none.
    std::optional<Rect> bar;
    // The open menu-bar item: the one whose menu shows, else the one selected
    // or focused; nullopt when none is.
    std::optional<Rect> openItem;
};

// Nullopt when the program offers no accessibility, the desktop has no AT-SPI
// bus, or the program does not answer within the time-out.
std::optional<AccessibleMenuBar> AccessibleMenuBarOf(X11Connection& x, WindowId window, int timeoutMs = 250);

}  // namespace platform
