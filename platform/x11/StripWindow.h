#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <QImage>

#include <optional>

namespace platform {

// A small window of ours over other programs' windows that the window
// manager never sees (override redirect): it takes no focus, has no frame
// and stays where it is stacked. The server paints it from its picture, so
// nothing is sent again while the picture stays the same. With a 32-bit
// visual (a compositing manager draws the desktop) the picture's alpha
// shows; without one the window is opaque and cut to the pixels that are
// not the key colour. It takes its own button events, so a click on it never
// reaches the window below. Made hidden; destroyed with the object.
class StripWindow {
public:
    // `alpha`: ask for a 32-bit visual; the window is opaque when the screen
    // has none.
    StripWindow(X11Connection& x, bool alpha);
    ~StripWindow();

    StripWindow(const StripWindow&) = delete;
    StripWindow& operator=(const StripWindow&) = delete;

    WindowId id() const { return m_window; }
    bool hasAlpha() const { return m_alpha; }
    bool isShown() const { return m_shown; }

    // Premultiplied ARGB with alpha; otherwise opaque, pixels of keyColor cut
    // away. The picture's size is the window's.
    void setPicture(const QImage& picture, QRgb keyColor);
    // Moved over the rectangle (root coordinates) and stacked directly above
    // `sibling`, a child of the root; 0 leaves the stacking alone.
    void place(const Rect& rect, WindowId sibling);
    void hide();

    // Where the pointer is over the window by the window's own events so far
    // (root coordinates); nullopt when it is not over it. No round trip.
    std::optional<Point> pointerFromEvents();
    // The pointer's root position asked of the server (one round trip).
    Point queryPointer();
    // How many pictures went to the server.
    int pictureUploads() const { return m_uploads; }

private:
    void cutToKey(const QImage& picture, QRgb keyColor);

    X11Connection& m_x;
    WindowId m_window = 0;
    unsigned long m_colormap = 0;
    int m_depth = 0;
    bool m_alpha = false;
    bool m_shown = false;
    Rect m_rect;
    std::optional<Point> m_pointer;
    int m_uploads = 0;
};

}  // namespace platform
