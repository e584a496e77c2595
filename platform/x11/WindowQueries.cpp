/*
 * Finds the client window, frame and shape behind a window id by walking the X window tree and
 * reading window manager properties. WM_STATE marks a client: TopLevelOf climbs to the root's
 * child, ClientOf searches down from there, and ClientWindowOf climbs first and turns downwards
 * only if that finds nothing. Rectangles start from outerRect and are then corrected for border,
 * frame extents and client-drawn shadow. Failed requests leave errors counted on the connection,
 * so the functions that judge by errors call beginChecked() first.
 */
#include "platform/x11/WindowQueries.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <array>

namespace platform {

namespace {

// Window managers put the client at most a few levels below the frame.
constexpr int kMaxFrameDepth = 4;
constexpr int kMaxTreeDepth = 64;

struct Tree {
    WindowId parent = 0;
    std::vector<WindowId> children;
    bool ok = false;
};

Tree queryTree(X11Connection& x, WindowId window)
{
    Tree tree;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(x.display(), window, &root, &parent, &children, &count)) {
        tree.ok = true;
        tree.parent = parent;
        tree.children.assign(children, children + count);
    }
    if (children)
        XFree(children);
    return tree;
}

bool hasWmState(X11Connection& x, WindowId window)
{
    const Atom wmState = x.atom("WM_STATE");
    return !x.property32(window, "WM_STATE", wmState, 2).empty();
}

// Left, right, top, bottom.
std::optional<std::array<long, 4>> extents(X11Connection& x, WindowId window, const char* name)
{
    const std::vector<unsigned long> values = x.property32(window, name, XA_CARDINAL, 4);
    if (values.size() != 4)
        return std::nullopt;
    return std::array<long, 4>{long(values[0]), long(values[1]), long(values[2]), long(values[3])};
}

// The window's area in root coordinates, border included.
std::optional<Rect> outerRect(X11Connection& x, WindowId window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x.display(), window, &attributes))
        return std::nullopt;
    int rootX = 0, rootY = 0;
    Window child = 0;
    if (!XTranslateCoordinates(x.display(), window, x.root(), 0, 0, &rootX, &rootY, &child))
        return std::nullopt;
    // The translated point (0, 0) lies inside the border, so the border is taken off to reach the
    // outer corner: an inside corner at x = 100 with a border of 2 gives left = 98.
    const int border = attributes.border_width;
    return Rect::fromXYWH(rootX - border, rootY - border, attributes.width + 2 * border,
                          attributes.height + 2 * border);
}

std::optional<Rect> innerRect(X11Connection& x, WindowId window)
{
    std::optional<Rect> rect = outerRect(x, window);
    if (!rect)
        return rect;
    XWindowAttributes attributes{};
    XGetWindowAttributes(x.display(), window, &attributes);
    rect->inflate(-attributes.border_width, -attributes.border_width);
    return rect;
}

void shrinkByClientShadow(X11Connection& x, WindowId window, Rect& rect)
{
    if (const auto shadow = extents(x, window, "_GTK_FRAME_EXTENTS")) {
        rect.left += int32_t((*shadow)[0]);
        rect.right -= int32_t((*shadow)[1]);
        rect.top += int32_t((*shadow)[2]);
        rect.bottom -= int32_t((*shadow)[3]);
        // A shadow wider than the window would turn the rectangle inside out; it becomes
        // zero-sized at its new top left corner instead.
        if (rect.isEmpty())
            rect.right = rect.left, rect.bottom = rect.top;
    }
}

}  // namespace

WindowId ActiveWindow(X11Connection& x)
{
    const std::vector<unsigned long> active = x.property32(x.root(), "_NET_ACTIVE_WINDOW", XA_WINDOW, 1);
    return active.empty() ? 0 : active.front();
}

WindowId TopLevelOf(X11Connection& x, WindowId window)
{
    if (!x.isOpen() || window == 0 || window == x.root())
        return 0;
    for (int depth = 0; depth < kMaxTreeDepth; ++depth) {
        const Tree tree = queryTree(x, window);
        if (!tree.ok || tree.parent == 0)
            return 0;
        if (tree.parent == x.root())
            return window;
        window = tree.parent;
    }
    return 0;
}

// Searches breadth first, so a WM_STATE window nearer to topLevel wins over a deeper one. The four
// passes look at topLevel itself and three levels below it. With no match the answer is topLevel,
// as for a popup menu that the window manager does not manage.
WindowId ClientOf(X11Connection& x, WindowId topLevel)
{
    std::vector<WindowId> level{topLevel};
    for (int depth = 0; depth < kMaxFrameDepth && !level.empty(); ++depth) {
        std::vector<WindowId> next;
        for (WindowId window : level) {
            if (hasWmState(x, window))
                return window;
            const Tree tree = queryTree(x, window);
            next.insert(next.end(), tree.children.begin(), tree.children.end());
        }
        level = std::move(next);
    }
    return topLevel;
}

// Climbs until a window has WM_STATE, which serves a control inside a client. A window belonging
// to the frame meets none on its way up, so at the root's child the search turns downwards through
// ClientOf. The root itself gives 0.
WindowId ClientWindowOf(X11Connection& x, WindowId window)
{
    if (!x.isOpen() || window == 0)
        return 0;
    for (WindowId w = window; w != 0 && w != x.root();) {
        if (hasWmState(x, w))
            return w;
        const Tree tree = queryTree(x, w);
        if (!tree.ok)
            return 0;
        if (tree.parent == x.root())
            return ClientOf(x, w);
        w = tree.parent;
    }
    return 0;
}

// Frame extents are widths added around the client area: left = 100 with a left extent of 4 gives
// 96. When the extents were read but the window is gone by the time its area is asked for, the
// result stays nullopt and the top-level fallback is not tried.
std::optional<Rect> FrameRect(X11Connection& x, WindowId window)
{
    if (!x.isOpen() || window == 0)
        return std::nullopt;
    std::optional<Rect> rect;
    if (const auto frame = extents(x, window, "_NET_FRAME_EXTENTS")) {
        rect = innerRect(x, window);
        if (rect) {
            rect->left -= int32_t((*frame)[0]);
            rect->right += int32_t((*frame)[1]);
            rect->top -= int32_t((*frame)[2]);
            rect->bottom += int32_t((*frame)[3]);
        }
    } else if (const WindowId topLevel = TopLevelOf(x, window)) {
        rect = outerRect(x, topLevel);
    }
    if (rect)
        shrinkByClientShadow(x, window, *rect);
    return rect;
}

std::optional<Rect> ClientRect(X11Connection& x, WindowId window)
{
    if (!x.isOpen() || window == 0)
        return std::nullopt;
    std::optional<Rect> rect = innerRect(x, window);
    if (rect)
        shrinkByClientShadow(x, window, *rect);
    return rect;
}

std::optional<std::vector<Rect>> WindowShape(X11Connection& x, WindowId window)
{
    if (!x.isOpen() || window == 0)
        return std::nullopt;
    int eventBase = 0, errorBase = 0;
    if (!XShapeQueryExtension(x.display(), &eventBase, &errorBase))
        return std::nullopt;
    Bool boundingShaped = False, clipShaped = False;
    int xb = 0, yb = 0, xc = 0, yc = 0;
    unsigned wb = 0, hb = 0, wc = 0, hc = 0;
    if (!XShapeQueryExtents(x.display(), window, &boundingShaped, &xb, &yb, &wb, &hb, &clipShaped, &xc, &yc, &wc,
                            &hc) ||
        !boundingShaped)
        return std::nullopt;
    // Shape rectangles are relative to the window's inside corner, hence innerRect: left = 100 and
    // a rectangle at x = 10 give 110.
    const std::optional<Rect> origin = innerRect(x, window);
    if (!origin)
        return std::nullopt;
    int count = 0, ordering = 0;
    // The span starts after innerRect, so that only the shape request is judged.
    x.beginChecked();
    XRectangle* rects = XShapeGetRectangles(x.display(), window, ShapeBounding, &count, &ordering);
    std::vector<Rect> shape;
    for (int i = 0; i < count; ++i)
        shape.push_back(
            Rect::fromXYWH(origin->left + rects[i].x, origin->top + rects[i].y, rects[i].width, rects[i].height));
    if (rects)
        XFree(rects);
    // No rectangles can mean a vanished window or an empty shape, and the error count tells them
    // apart. An empty shape returns an empty list, in which WindowStack::clientAt finds no point.
    if (!x.syncWithoutErrors())
        return std::nullopt;
    return shape;
}

// Either mark is enough: the hidden state in _NET_WM_STATE, or the ICCCM state that WM_STATE holds
// as its first item.
bool IsWindowMinimized(X11Connection& x, WindowId window)
{
    const Atom hidden = x.atom("_NET_WM_STATE_HIDDEN");
    const std::vector<unsigned long> states = x.property32(window, "_NET_WM_STATE", XA_ATOM, 64);
    if (std::find(states.begin(), states.end(), hidden) != states.end())
        return true;
    const std::vector<unsigned long> wmState = x.property32(window, "WM_STATE", x.atom("WM_STATE"), 2);
    return !wmState.empty() && wmState.front() == IconicState;
}

bool IsWindowViewable(X11Connection& x, WindowId window)
{
    XWindowAttributes attributes{};
    return x.isOpen() && window != 0 && XGetWindowAttributes(x.display(), window, &attributes) &&
           attributes.map_state == IsViewable;
}

bool RequestActivation(X11Connection& x, WindowId window)
{
    if (!x.isOpen() || window == 0)
        return false;
    x.beginChecked();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = x.atom("_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    // Source 2: a request on the user's behalf, which window managers honour
    // without focus-stealing checks.
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    // The window manager selects these masks on the root, so the message reaches it there and not
    // through the window named in the event.
    XSendEvent(x.display(), x.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // True says that the server took the request without error, not that the window manager has
    // activated the window.
    return x.syncWithoutErrors();
}

}  // namespace platform
