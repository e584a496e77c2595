/*
 * Takes a snapshot of the desktop's viewable windows and answers point queries from it alone.
 * capture() copies the geometry, shape and client of these windows out of the server; clientAt()
 * then sends no request, so its answers are as old as the snapshot.
 */
#include "platform/x11/WindowStack.h"

#include "platform/x11/WindowQueries.h"

#include <X11/Xlib.h>

#include <algorithm>

namespace platform {

namespace {

bool shapeContains(const std::vector<Rect>& shape, Point point)
{
    return std::any_of(shape.begin(), shape.end(), [point](const Rect& r) { return r.contains(point); });
}

}  // namespace

WindowStack WindowStack::capture(X11Connection& x)
{
    std::vector<Entry> entries;
    if (!x.isOpen())
        return WindowStack();
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x.display(), x.root(), &root, &parent, &children, &count))
        return WindowStack();
    // XQueryTree lists the children bottom-most first.
    for (unsigned i = count; i-- > 0;) {
        const Window window = children[i];
        XWindowAttributes attributes{};
        // InputOnly windows show nothing and would otherwise hide the window below them from
        // clientAt. A window that vanished since the listing is skipped as well.
        if (!XGetWindowAttributes(x.display(), window, &attributes) || attributes.map_state != IsViewable ||
            attributes.c_class != InputOutput)
            continue;
        const int border = attributes.border_width;
        Entry entry;
        entry.topLevel = window;
        entry.rect =
            Rect::fromXYWH(attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border);
        entry.shape = WindowShape(x, window);
        entry.client = ClientOf(x, window);
        entries.push_back(std::move(entry));
    }
    if (children)
        XFree(children);
    // Drops the errors counted for windows that vanished during the loop, so that no later check
    // is charged with them.
    x.syncWithoutErrors();
    return WindowStack(std::move(entries));
}

WindowId WindowStack::clientAt(Point point) const
{
    for (const Entry& entry : m_entries) {
        if (!entry.rect.contains(point))
            continue;
        // A point in a hole of the shape falls through to the next window down.
        if (entry.shape && !shapeContains(*entry.shape, point))
            continue;
        return entry.client;
    }
    return 0;
}

WindowId WindowAtPoint(X11Connection& x, Point point)
{
    return WindowStack::capture(x).clientAt(point);
}

}  // namespace platform
