/*
 * Puts real windows on the X server for tests and reads back what the server and the window
 * manager made of them. TestWindow sets its properties, maps itself and then waits for the frame
 * extents that the window manager publishes; isManaged tells whether they came in time. Most free
 * functions open a short-lived connection of their own, while AddNestedChildWindows works on that
 * of the window it is given. Requests on different connections are not ordered among each other,
 * so XSync follows the setup requests before another connection relies on them.
 */
#include "TestWindow.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace platform::test {

namespace {

constexpr auto kTimeout = std::chrono::seconds(3);

// Waits for events of the window that satisfy `done`, up to the time-out.
template <typename Done>
bool waitFor(Display* display, Window window, long mask, Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    for (;;) {
        XEvent event;
        // Takes matching events off the queue without blocking and leaves the others there. When
        // none is found it also flushes pending requests, so the poll below does not wait for an
        // answer to something unsent.
        while (XCheckWindowEvent(display, window, mask, &event))
            if (done(event))
                return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Less than a millisecond left truncates to 0 and ends the wait, so poll never gets a
        // negative time-out, which would block for good.
        if (left.count() <= 0)
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
        // Moves what arrived on the socket into Xlib's queue. The poll may also wake for unrelated
        // traffic, so the loop checks the events and the deadline again.
        XEventsQueued(display, QueuedAfterReading);
    }
}

// The values of a 32-bit property, 16 at most; empty when it is missing or has another type or
// format.
std::vector<unsigned long> windowProperty(Display* display, Window window, const char* name, Atom type)
{
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 16, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands out format 32 items as longs, which take 8 bytes each on 64-bit systems, so a
        // 32-bit type would misread them.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    // Freed apart from the test above, since data can be set even when the format is not the
    // wanted one.
    if (data)
        XFree(data);
    return values;
}

}  // namespace

TestWindow::TestWindow(const Rect& client, QRgb color, bool disc, bool above)
    : m_display(XOpenDisplay(nullptr)),
      m_width(client.width()),
      m_height(client.height()),
      m_color(color & 0xFFFFFF),
      m_disc(disc)
{
    // Without a display the window id stays 0 and isManaged stays false.
    if (!m_display)
        return;
    XSetWindowAttributes attributes{};
    attributes.background_pixel = color & 0xFFFFFF;  // a TrueColor screen of depth 24
    attributes.event_mask = StructureNotifyMask | PropertyChangeMask;
    m_window = XCreateWindow(m_display, DefaultRootWindow(m_display), client.left, client.top,
                             static_cast<unsigned>(m_width), static_cast<unsigned>(m_height), 0, CopyFromParent,
                             InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XStoreName(m_display, m_window, "capture test");
    XSizeHints hints{};
    // Marks position and size as chosen by the user, which asks the window manager to keep them
    // instead of placing the window itself.
    hints.flags = USPosition | USSize;
    hints.x = client.left;
    hints.y = client.top;
    hints.width = m_width;
    hints.height = m_height;
    XSetWMNormalHints(m_display, m_window, &hints);
    if (above) {
        // Written before mapping, when the window manager reads the initial state; on a mapped
        // window a change has to be requested by a client message instead.
        const Atom state = XInternAtom(m_display, "_NET_WM_STATE_ABOVE", False);
        XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_STATE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&state), 1);
    }
    if (disc) {
        // One rectangle per row is enough because a disc has no gaps: it spans the first to the
        // last pixel inside. Rows the disc does not reach, as in a window taller than wide, add
        // none.
        std::vector<XRectangle> rows;
        for (int y = 0; y < m_height; ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < m_width; ++x)
                if (inShape(x, y)) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
            if (first >= 0)
                rows.push_back({short(first), short(y), static_cast<unsigned short>(last - first + 1), 1});
        }
        XShapeCombineRectangles(m_display, m_window, ShapeBounding, 0, 0, rows.data(), int(rows.size()), ShapeSet,
                                Unsorted);
    }
    XMapWindow(m_display, m_window);
    XSync(m_display, False);
    const Atom extents = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
    // The extents may be there before the wait begins, so they are read once here. Mapping and
    // framing can be reported in either order, and both flags keep what earlier events said.
    bool mapped = false, framed = frameExtents().has_value();
    m_managed = waitFor(m_display, m_window, StructureNotifyMask | PropertyChangeMask, [&](const XEvent& event) {
        mapped = mapped || event.type == MapNotify;
        framed = framed || (event.type == PropertyNotify && event.xproperty.atom == extents);
        return mapped && framed;
    });
}

TestWindow::~TestWindow()
{
    if (!m_display)
        return;
    if (m_window)
        XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

std::optional<std::vector<long>> TestWindow::frameExtents() const
{
    const std::vector<unsigned long> values = windowProperty(m_display, m_window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    // The property holds one value for each of the four sides; a missing one comes back as an
    // empty list.
    if (values.size() != 4)
        return std::nullopt;
    return std::vector<long>(values.begin(), values.end());
}

bool TestWindow::waitUntilUncovered() const
{
    if (!m_display)
        return false;
    const auto shown = [this] {
        // Asked anew on every try, so a window that is still being moved is followed.
        const Rect client = clientRect();
        // Right and bottom are exclusive, so the last pixel is one less.
        const Point points[] = {{client.left, client.top},
                                {client.right - 1, client.top},
                                {client.left, client.bottom - 1},
                                {client.right - 1, client.bottom - 1},
                                {(client.left + client.right) / 2, (client.top + client.bottom) / 2}};
        for (const Point& p : points) {
            // The corners of a disc's client area lie outside its shape and show what is behind;
            // the centre still counts.
            if (!inShape(p.x - client.left, p.y - client.top))
                continue;
            ::XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), p.x, p.y, 1, 1, AllPlanes, ZPixmap);
            if (!image)
                return false;
            const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
            XDestroyImage(image);
            if (pixel != m_color)
                return false;
        }
        return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Reads the root rather than the window, so anything lying on top shows up as a wrong colour.
    // No event reports that, hence a new look every 20 ms.
    while (!shown()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        poll(nullptr, 0, 20);
    }
    return true;
}

Rect TestWindow::clientRect() const
{
    int x = 0, y = 0;
    Window child = 0;
    // A window manager usually puts the window inside a frame, which makes the window's own
    // position relative to that frame; translating its origin gives root coordinates. The size is
    // the one asked for at construction.
    XTranslateCoordinates(m_display, m_window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return Rect::fromXYWH(x, y, m_width, m_height);
}

bool TestWindow::inShape(int x, int y) const
{
    if (!m_disc)
        return true;
    // A disc filling the smaller side, centred.
    const double radius = std::min(m_width, m_height) / 2.0;
    // Measures from the pixel's centre. In a 4 x 4 window the radius is 2: pixel (0, 0) gives 2.25
    // + 2.25 = 4.5, above 4 and outside, while (1, 0) gives 0.25 + 2.25 = 2.5 and is inside.
    const double dx = x + 0.5 - m_width / 2.0;
    const double dy = y + 0.5 - m_height / 2.0;
    return dx * dx + dy * dy <= radius * radius;
}

std::vector<unsigned long> ChildWindows(unsigned long window)
{
    std::vector<unsigned long> order;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return order;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // The server lists children from the bottom of the stack up. A failed query leaves the list
    // empty, the same as a window without children.
    if (XQueryTree(display, window ? window : DefaultRootWindow(display), &root, &parent, &children, &count))
        order.assign(children, children + count);
    if (children)
        XFree(children);
    XCloseDisplay(display);
    return order;
}

std::vector<unsigned long> RootStackingOrder()
{
    return ChildWindows(0);
}

// Each level loses 20 pixels of width and 30 of height: from 200 x 100, two levels give 180 x 70
// and 160 x 40. With no levels the window's own id is returned.
unsigned long AddNestedChildWindows(const TestWindow& window, int levels)
{
    unsigned long parent = window.id();
    Rect rect = window.clientRect();
    for (int level = 0; level < levels; ++level) {
        rect = {rect.left + 20, rect.top + 15, rect.right, rect.bottom - 15};
        // The position is relative to the parent, so it is the same on each level. X refuses a
        // width or height of 0, hence the minimum of 1.
        parent = XCreateSimpleWindow(window.display(), parent, 20, 15, unsigned(std::max(rect.width(), 1)),
                                     unsigned(std::max(rect.height(), 1)), 0, 0, 0x204060u * unsigned(level + 1));
        XMapWindow(window.display(), parent);
    }
    XSync(window.display(), False);
    return parent;
}

bool IsDirectlyBelow(unsigned long lower, unsigned long upper)
{
    const std::vector<unsigned long> order = RootStackingOrder();
    const auto at = std::find(order.begin(), order.end(), lower);
    // False as well when the lower window is not in the list or is the topmost one.
    return at != order.end() && at + 1 != order.end() && *(at + 1) == upper;
}

std::optional<WindowFacts> DescribeWindow(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    // A vanished window is an answer here, not a fatal error.
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes attributes{};
    std::optional<WindowFacts> facts;
    if (XGetWindowAttributes(display, window, &attributes))
        facts = WindowFacts{Rect::fromXYWH(attributes.x, attributes.y, attributes.width, attributes.height),
                            attributes.override_redirect != 0};
    // The error handler is shared by the whole process. XSync brings in outstanding errors while
    // the quiet one is still set, and only then is the previous one restored.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return facts;
}

UnmappedWindow::UnmappedWindow(const Rect& rect) : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), rect.left, rect.top, unsigned(rect.width()),
                                   unsigned(rect.height()), 0, 0, 0);
    // The window must exist on the server before its id is used from another connection.
    XSync(m_display, False);
}

UnmappedWindow::~UnmappedWindow()
{
    if (!m_display)
        return;
    XDestroyWindow(m_display, m_window);
    XSync(m_display, False);
    XCloseDisplay(m_display);
}

void SetActiveWindowProperty(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    const Window value = window;
    XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(display, False);
    XCloseDisplay(display);
}

bool WaitForActiveWindow(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    // Events are selected before the first check, so a change between that check and the wait
    // still wakes it.
    XSelectInput(display, root, PropertyChangeMask);
    const auto isActive = [&] {
        const std::vector<unsigned long> active = windowProperty(display, root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return !active.empty() && active.front() == window;
    };
    // A change of any root property leads to a fresh read of the active window, so the event
    // itself need not be examined.
    const bool active =
        isActive() || waitFor(display, root, PropertyChangeMask, [&](const XEvent&) { return isActive(); });
    XCloseDisplay(display);
    return active;
}

}  // namespace platform::test
