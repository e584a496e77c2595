/*
 * Picks out open menus by walking the root's children, since windows that bypass the window
 * manager stay direct children of the root. Each child passes cheap attribute and position tests
 * before its type and process id are read, which costs further requests. The server's stacking
 * order is kept in the result. IsDesktopWindow is a separate test on the same type property.
 */
#include "platform/x11/MenuWindows.h"

#include "platform/x11/OwnWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace platform {

namespace {

bool isMenuType(X11Connection& x, WindowId window)
{
    const std::vector<unsigned long> types = x.property32(window, "_NET_WM_WINDOW_TYPE", XA_ATOM, 16);
    if (types.empty())
        return true;
    // Qt marks the context menus it pops up as plain windows: among windows
    // that bypass the window manager, that is what a toolkit's pop-up says.
    const unsigned long menuTypes[] = {x.atom("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"),
                                       x.atom("_NET_WM_WINDOW_TYPE_POPUP_MENU"), x.atom("_NET_WM_WINDOW_TYPE_MENU"),
                                       x.atom("_NET_WM_WINDOW_TYPE_NORMAL")};
    // A window may list several types; one match is enough.
    return std::any_of(types.begin(), types.end(), [&](unsigned long type) {
        return std::find(std::begin(menuTypes), std::end(menuTypes), type) != std::end(menuTypes);
    });
}

}  // namespace

std::vector<MenuWindow> OpenMenuWindows(X11Connection& x)
{
    std::vector<MenuWindow> menus;
    if (!x.isOpen())
        return menus;
    // The screen size is asked of the server here, so it is the root's present size.
    XWindowAttributes rootAttributes{};
    if (!XGetWindowAttributes(x.display(), x.root(), &rootAttributes))
        return menus;
    const Rect screen = Rect::fromXYWH(0, 0, rootAttributes.width, rootAttributes.height);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x.display(), x.root(), &root, &parent, &children, &count))
        return menus;
    // XQueryTree lists the children bottom-most first.
    for (unsigned i = 0; i < count; ++i) {
        const Window window = children[i];
        XWindowAttributes attributes{};
        // A child can vanish after the tree was read; its attributes then fail and it is skipped.
        // Input-only windows show nothing, so they cannot be menus.
        if (!XGetWindowAttributes(x.display(), window, &attributes) || attributes.map_state != IsViewable ||
            !attributes.override_redirect || attributes.c_class != InputOutput)
            continue;
        const int border = attributes.border_width;
        // The reported position is the border's outer corner, but the size leaves the border out:
        // a width of 200 with a border of 1 covers 202 pixels.
        const Rect rect =
            Rect::fromXYWH(attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border);
        // Some window managers keep a tiny mapped window of no type off the screen.
        if (rect.intersected(screen).isEmpty() || !isMenuType(x, window) || IsOwnWindow(x, window))
            continue;
        menus.push_back({window, rect});
    }
    // The list is null when the root has no children.
    if (children)
        XFree(children);
    x.syncWithoutErrors();
    return menus;
}

bool IsDesktopWindow(X11Connection& x, WindowId window)
{
    // The root needs no type property to count as the desktop.
    if (window == x.root())
        return true;
    const std::vector<unsigned long> types = x.property32(window, "_NET_WM_WINDOW_TYPE", XA_ATOM, 16);
    const unsigned long desktop = x.atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    return std::find(types.begin(), types.end(), desktop) != types.end();
}

}  // namespace platform
