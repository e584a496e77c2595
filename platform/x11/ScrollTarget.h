#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/ScrollInput.h"
#include "platform/x11/X11Connection.h"

#include <QString>

#include <memory>
#include <optional>

namespace platform {

// The deepest mapped window at the point: the top-level window the stacking
// order shows there, then down its chain of child windows; 0 over the bare
// root.
WindowId DeepestWindowAt(X11Connection& x, Point at);
// The class part of WM_CLASS of the client window that holds the window;
// empty when it has none.
QString WindowClassOf(X11Connection& x, WindowId window);

// The part of another program's window that scrolls, as its accessibility
// interface reports it.
struct AccessibleScrollable {
    Rect extents;  // root coordinates
    // Its showing scroll bars with non-empty extents, when it reports them.
    std::optional<Rect> verticalBar;
    std::optional<Rect> horizontalBar;
    // The vertical bar itself, which scrolls it by line steps.
    std::shared_ptr<AccessibleScrollBar> verticalBarControl;
    // Its content moves line by line: a list, list box, tree, tree table,
    // table, tool bar, terminal or multi-line text.
    bool lineControl = false;
    // A web document lies under the point.
    bool webDocument = false;
};

// The element under the point in the program of the client window, or its
// nearest ancestor, that scrolls: a scroll pane, viewport, list, list box,
// tree, tree table, table, terminal or document, or an element with a
// showing scroll bar among its children or grandchildren. Nullopt when there
// is none, or no answer within the time-out.
std::optional<AccessibleScrollable> AccessibleScrollableAt(X11Connection& x, WindowId client, Point at,
                                                           int timeoutMs = 250);

}  // namespace platform
