#pragma once

#include "platform/core/Geometry.h"

#include <QRgb>

#include <optional>
#include <vector>

struct _XDisplay;

namespace platform::test {

// A top-level window of one colour that the window manager frames, on a
// connection of its own, for tests of window queries and grabs. The server
// paints its background itself, so the screen shows the colour as soon as it
// is mapped. Optionally shaped as a disc, or always on top.
class TestWindow {
public:
    // `client` is where the client area should go (root coordinates).
    // `above`: kept above the other windows, active or not.
    TestWindow(const Rect& client, QRgb color, bool disc = false, bool above = false);
    ~TestWindow();

    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // Framed, mapped and viewable.
    bool isManaged() const { return m_managed; }
    unsigned long id() const { return m_window; }
    _XDisplay* display() const { return m_display; }
    // Left, right, top, bottom as the window manager published them.
    std::optional<std::vector<long>> frameExtents() const;
    // Where the client area is now, in root coordinates.
    Rect clientRect() const;
    // Waits until the screen shows the window's colour at the corners and
    // the centre of its client area: nothing another test left behind is
    // still closing over it.
    bool waitUntilUncovered() const;
    // Whether a pixel of the client area (client coordinates) lies in the
    // disc; always true for an unshaped window.
    bool inShape(int x, int y) const;

private:
    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    int m_width = 0;
    int m_height = 0;
    QRgb m_color = 0;
    bool m_disc = false;
    bool m_managed = false;
};

// A top-level window that is never mapped, on a connection of its own;
// destroyed with the object.
class UnmappedWindow {
public:
    explicit UnmappedWindow(const Rect& rect);
    ~UnmappedWindow();

    UnmappedWindow(const UnmappedWindow&) = delete;
    UnmappedWindow& operator=(const UnmappedWindow&) = delete;

    unsigned long id() const { return m_window; }

private:
    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
};

// Makes the root's _NET_ACTIVE_WINDOW name the window, as a window manager
// that has not caught up, or has gone, leaves it.
void SetActiveWindowProperty(unsigned long window);

// The children of the window (of the root for 0), bottom-most first.
std::vector<unsigned long> ChildWindows(unsigned long window);
// The children of the root, bottom-most first.
std::vector<unsigned long> RootStackingOrder();
// Mapped child windows nested `levels` deep in the window, each 20 pixels
// in from its parent's left edge and 15 from its top and bottom; the deepest
// one.
unsigned long AddNestedChildWindows(const TestWindow& window, int levels);
// Whether `lower` lies directly below `upper` among the root's children.
bool IsDirectlyBelow(unsigned long lower, unsigned long upper);
// The window's rectangle in its parent and whether it bypasses the window
// manager; nullopt when it is gone.
struct WindowFacts {
    Rect rect;
    bool overrideRedirect = false;
};
std::optional<WindowFacts> DescribeWindow(unsigned long window);

// Waits until the root's _NET_ACTIVE_WINDOW names the window.
bool WaitForActiveWindow(unsigned long window);

}  // namespace platform::test
