#pragma once

#include "capture/MenuBarItemDetectors.h"
#include "platform/core/Geometry.h"
#include "platform/x11/AccessibleMenuBar.h"
#include "platform/x11/X11Connection.h"

#include <QImage>

#include <optional>
#include <vector>

// What the menu capture reads of the desktop: the windows, the menus open on
// it, what a program's accessibility says of its menu bar, the screen's
// pixels and the system style. A test gives a desktop of its own.
class MenuDesktop {
public:
    virtual ~MenuDesktop() = default;

    // The menus other programs have open, lowest in the stacking order first.
    virtual std::vector<platform::WindowId> MenuWindows() = 0;
    // The window topmost at a screen point (a menu or a program's window); 0
    // over the bare desktop.
    virtual platform::WindowId WindowAt(platform::Point point) = 0;
    virtual bool IsDesktop(platform::WindowId window) = 0;
    // The window with its frame; a menu's own rectangle.
    virtual std::optional<platform::Rect> WindowRect(platform::WindowId window) = 0;
    // The window's own area, inside the frame.
    virtual std::optional<platform::Rect> ClientRect(platform::WindowId window) = 0;
    virtual bool IsMinimized(platform::WindowId window) = 0;
    // Nullopt when the program gives no accessibility answer in time.
    virtual std::optional<platform::AccessibleMenuBar> MenuBarOf(platform::WindowId window) = 0;
    // The screen rectangle as Format_RGB32, rows top-down; null when the
    // screen cannot be read.
    virtual QImage Grab(const platform::Rect& rect) = 0;
    virtual MenuColors Colors() = 0;
    // The height a menu bar takes in the system style.
    virtual int MenuHeight() = 0;
};
