#pragma once

#include "capture/MenuCapture.h"
#include "platform/core/Geometry.h"
#include "platform/x11/AccessibleMenuBar.h"

#include <QImage>

#include <functional>
#include <optional>
#include <vector>

class GrabSources;
class MenuDesktop;

// The click positions the menu capture looks back at, kept by the program
// above the capture engine.
struct MenuCaptureLinks {
    // The newest position, taken off the history; false when it is empty.
    std::function<bool(platform::Point&)> popCursorPosition;
    std::function<void()> clearCursorPositions;
};

// Menu Capture: finds the menu the user has open in another program (a
// context menu near the right click that opened it, or the drop-down below
// the highlighted menu-bar item), adds the title bar, menu bar and cascaded
// submenus as the settings ask, and grabs them. Works on the foreground
// window g_hForegroundWnd and keeps what it finds in the menu capture state.
class DesktopMenuCapture final : public MenuCapture {
public:
    DesktopMenuCapture(MenuDesktop& desktop, MenuCaptureLinks links, const GrabSources& sources);

    void Capture() override { CaptureMenu(); }
    platform::WindowId MenuWindow() override;
    void GrabMenuWindows() override;

    // The whole capture: ends in the grab, or in the message that no menu is
    // found.
    void CaptureMenu();
    platform::Rect GetMenuBarRect();
    platform::Rect GetTitleBarRect();
    // The foreground window's band below the menu bar is not a menu: the
    // window under the last click there is captured as a window.
    void CaptureWindowBelowMenuBar();
    // The menu that dropped from the highlighted menu-bar item; 0 when none.
    platform::WindowId FindDroppedMenu();
    // Sets g_rcMenuItem to the highlighted menu-bar item, or leaves it empty.
    void DetectMenuBarItem();
    platform::Rect ComputeMenuBarStrip();
    // The submenu opened from the menu, into g_hTargetWnd; false when none.
    bool FindCascadedMenu(platform::WindowId menu);
    // Whether a one-colour menu outline starts at the screen point (or one
    // pixel up and left of it).
    bool HasMenuFrame(platform::Point at);

private:
    const std::optional<platform::AccessibleMenuBar>& accessibleMenuBar();
    bool isMenuWindow(platform::WindowId window);
    platform::WindowId lowestMenuWindow();
    platform::WindowId menuWindowAt(platform::Point point);
    platform::WindowId findContextMenu(platform::Point click);
    platform::Rect windowRect(platform::WindowId window);
    // A menu's rectangle in the picture: grown by its outline when menus
    // have one.
    platform::Rect menuRect(platform::WindowId window);
    // The submenus cascading from the menu, in order.
    std::vector<platform::WindowId> cascadeFrom(platform::WindowId menu);
    // The whole virtual screen: pixel (x, y) is the screen point
    // VirtualScreenOrigin() + (x, y).
    QImage screenCopy();
    void reportNoMenu();

    MenuDesktop& m_desktop;
    MenuCaptureLinks m_links;
    const GrabSources& m_sources;
    // Asked once per capture: the program's answer does not change while
    // its menu stays open.
    bool m_accessibleAsked = false;
    std::optional<platform::AccessibleMenuBar> m_accessible;
};
