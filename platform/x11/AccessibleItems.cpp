/*
 * Finds what lies under a screen point in another program's window by asking AT-SPI. It looks up
 * the window's application, takes the deepest element at the point, then climbs through the
 * parents to the nearest list item, tree item or toolbar button. Without a usable one, it answers
 * with the deepest element's own rectangle and the role Other.
 */
#include "platform/x11/AccessibleItems.h"

#include "platform/x11/AtspiAccess.h"

#include <X11/Xlib.h>

#include <memory>

namespace platform {

namespace {

using namespace atspi;

AccessibleItem::Role itemRole(AtspiAccessible* accessible)
{
    switch (roleOf(accessible)) {
    case ATSPI_ROLE_LIST_ITEM:
        return AccessibleItem::ListItem;
    case ATSPI_ROLE_TREE_ITEM:
        return AccessibleItem::TreeItem;
    case ATSPI_ROLE_PUSH_BUTTON:
    // A button counts as a toolbar button only when its direct parent is a tool bar; a failed
    // parent lookup gives Other.
    case ATSPI_ROLE_TOGGLE_BUTTON: {
        ErrorSink error;
        const Accessible parent(atspi_accessible_get_parent(accessible, &error));
        return parent && roleOf(parent.get()) == ATSPI_ROLE_TOOL_BAR ? AccessibleItem::ToolbarButton
                                                                     : AccessibleItem::Other;
    }
    default:
        return AccessibleItem::Other;
    }
}

}  // namespace

std::optional<AccessibleItem> AccessibleItemAt(X11Connection& x, WindowId window, Point at, int timeoutMs)
{
    const Accessible application = applicationOfWindow(x, window, timeoutMs);
    if (!application)
        return std::nullopt;
    Accessible element = deepestAt(application.get(), at);
    if (!element)
        return std::nullopt;
    const std::optional<Rect> elementRect = extentsOf(element.get());
    // The item that holds the element: a list or tree item or a toolbar
    // button may be made of smaller parts.
    Accessible current(ATSPI_ACCESSIBLE(g_object_ref(element.get())));
    for (int depth = 0; current && depth < 8; ++depth) {
        const AccessibleItem::Role role = itemRole(current.get());
        if (role != AccessibleItem::Other) {
            if (const std::optional<Rect> rect = extentsOf(current.get()))
                return AccessibleItem{*rect, role};
            // A recognised item without a usable rectangle ends the climb, and the innermost
            // element's rectangle is used instead.
            break;
        }
        ErrorSink error;
        current.reset(atspi_accessible_get_parent(current.get(), &error));
    }
    if (!elementRect)
        return std::nullopt;
    return AccessibleItem{*elementRect, AccessibleItem::Other};
}

}  // namespace platform
