#pragma once

#include "capture/MenuDesktop.h"

// The live X11 desktop: the window manager's frames, the open menu windows,
// AT-SPI, one shared-memory grab per screen copy, and the system style.
class X11MenuDesktop final : public MenuDesktop {
public:
    std::vector<platform::WindowId> MenuWindows() override;
    platform::WindowId WindowAt(platform::Point point) override;
    bool IsDesktop(platform::WindowId window) override;
    std::optional<platform::Rect> WindowRect(platform::WindowId window) override;
    std::optional<platform::Rect> ClientRect(platform::WindowId window) override;
    bool IsMinimized(platform::WindowId window) override;
    std::optional<platform::AccessibleMenuBar> MenuBarOf(platform::WindowId window) override;
    QImage Grab(const platform::Rect& rect) override;
    MenuColors Colors() override;
    int MenuHeight() override;
};
