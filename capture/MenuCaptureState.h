#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <optional>

// What the menu capture found, kept for its grab (user-interface thread).

// The menu window; 0 for none.
extern platform::WindowId g_hMenuWnd;
// A pop-up (a context menu, or the lowest open menu taken when no menu-bar
// item was found): the title bar, menu bar and menu-bar item stay out.
extern bool g_bMenuIsPopup;
// The menus have one-colour outlines: each menu rectangle grows by a pixel on
// every side, and submenus are found by their outlines.
extern bool g_bMenuFrameFound;
// Screen coordinates: the foreground window's menu bar, the strip searched
// for the highlighted item, and the item (empty when none).
extern platform::Rect g_rcMenuBar;
extern platform::Rect g_rcMenuBarStrip;
extern platform::Rect g_rcMenuItem;
// The click taken from the cursor history; nullopt when the history gave
// none, so that no earlier capture's click is looked at.
extern std::optional<platform::Point> g_ptLastClick;
