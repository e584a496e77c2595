/*
 * Builds a grid of plainly coloured child windows on an X connection of its own and answers which
 * colour belongs at a given point. The constructor creates the parent and its cells, maps them and
 * waits for the parent to become viewable. Drawing and colorAt share the cell size and the
 * row-by-row colour list in Impl, so both must divide the area in the same way.
 */
#include "ColorWindow.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform::test {

struct ColorWindow::Impl {
    Display* display = nullptr;
    Window window = 0;
    Rect rect;
    int rows = 0;
    int columns = 0;
    std::vector<QRgb> colors;
    bool shown = false;

    // Integer division drops the remainder, which the last column absorbs. The column count must
    // not be zero.
    int cellWidth() const { return rect.width() / columns; }
    int cellHeight() const { return rect.height() / rows; }
};

ColorWindow::ColorWindow(const Rect& rect, int rows, int columns, std::vector<QRgb> colors)
    : m_impl(std::make_unique<Impl>())
{
    Impl& d = *m_impl;
    d.rect = rect;
    d.rows = rows;
    d.columns = columns;
    d.colors = std::move(colors);
    d.display = XOpenDisplay(nullptr);
    // Without a display, shown stays false and the destructor has nothing to release.
    if (!d.display)
        return;
    const int screen = DefaultScreen(d.display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(d.display, screen);
    d.window = XCreateWindow(d.display, RootWindow(d.display, screen), rect.left, rect.top, unsigned(rect.width()),
                             unsigned(rect.height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                             CWOverrideRedirect | CWBackPixel, &attributes);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int x = column * d.cellWidth();
            const int y = row * d.cellHeight();
            // The last column reaches the right edge: at width 100 with 3 columns, cells start at
            // 0, 33 and 66, and the last is 34 wide.
            const int w = column == columns - 1 ? rect.width() - x : d.cellWidth();
            const int h = row == rows - 1 ? rect.height() - y : d.cellHeight();
            // On the TrueColor 24-bit visual of the harness a pixel value is
            // the colour itself.
            const unsigned long pixel = d.colors[size_t(row * columns + column)] & 0xFFFFFF;
            const Window cell =
                XCreateSimpleWindow(d.display, d.window, x, y, unsigned(w), unsigned(h), 0, pixel, pixel);
            XMapWindow(d.display, cell);
        }
    }
    XMapRaised(d.display, d.window);
    XSync(d.display, False);
    // Polls for at most about two seconds; if the window never becomes viewable, isShown stays
    // false.
    for (int attempt = 0; attempt < 200; ++attempt) {
        XWindowAttributes state;
        if (XGetWindowAttributes(d.display, d.window, &state) && state.map_state == IsViewable) {
            d.shown = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XSync(d.display, False);
}

ColorWindow::~ColorWindow()
{
    if (!m_impl->display)
        return;
    if (m_impl->window)
        XDestroyWindow(m_impl->display, m_impl->window);
    XCloseDisplay(m_impl->display);
}

bool ColorWindow::isShown() const
{
    return m_impl->shown;
}

QRgb ColorWindow::colorAt(int x, int y) const
{
    const Impl& d = *m_impl;
    // The clamp assigns the remainder to the last column: at width 100 with 3 columns, x = 99
    // gives 99 / 33 = 3, which becomes 2.
    const int column = std::min(x / d.cellWidth(), d.columns - 1);
    const int row = std::min(y / d.cellHeight(), d.rows - 1);
    return d.colors[size_t(row * d.columns + column)] | 0xFF000000u;
}

}  // namespace platform::test
