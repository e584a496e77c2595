/*
 * Shows a picture in a window the window manager leaves alone, and follows the pointer over it.
 * The constructor makes the window unmapped at 1 x 1, setPicture makes the picture its background,
 * which the server repaints by itself, and place gives it position and size and maps it. The
 * picture does not set the size, so a larger rectangle repeats it as tiles. Where there is no
 * alpha visual, the key colour is cut out of the window's shape instead. If the window could not
 * be made, m_window stays 0 and the methods that work on it return at once.
 */
#include "platform/x11/StripWindow.h"

#include "platform/x11/OwnWindows.h"
#include "platform/x11/XErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <vector>

namespace platform {

namespace {

constexpr long kOwnEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;

}  // namespace

StripWindow::StripWindow(X11Connection& x, bool alpha) : m_x(x)
{
    if (!x.isOpen())
        return;
    Display* display = x.display();
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = kOwnEvents;
    unsigned long mask = CWOverrideRedirect | CWEventMask;
    Visual* visual = CopyFromParent;
    m_depth = DefaultDepth(display, x.screen());
    XVisualInfo info{};
    // Without a 32-bit visual the window falls back to the default depth, and m_alpha stays false.
    if (alpha && XMatchVisualInfo(display, x.screen(), 32, TrueColor, &info)) {
        m_alpha = true;
        visual = info.visual;
        m_depth = 32;
        m_colormap = XCreateColormap(display, x.root(), visual, AllocNone);
        attributes.colormap = m_colormap;
        // A window whose depth differs from its parent's needs its own colormap and border pixel,
        // or the server refuses it with BadMatch. Background 0 is fully transparent until a
        // picture is set.
        attributes.border_pixel = 0;
        attributes.background_pixel = 0;
        mask |= CWColormap | CWBorderPixel | CWBackPixel;
    }
    x.beginChecked();
    m_window = XCreateWindow(display, x.root(), 0, 0, 1, 1, 0, m_depth, InputOutput, visual, mask, &attributes);
    MarkAsOwnWindow(x, m_window);
    // An error while marking the window counts as well as one while creating it. The colormap is
    // kept apart and still freed by the destructor.
    if (!x.syncWithoutErrors())
        m_window = 0;
}

StripWindow::~StripWindow()
{
    if (m_window != 0)
        XDestroyWindow(m_x.display(), m_window);
    if (m_colormap != 0)
        XFreeColormap(m_x.display(), m_colormap);
    if (m_window != 0 || m_colormap != 0)
        m_x.syncWithoutErrors();
}

void StripWindow::setPicture(const QImage& picture, QRgb keyColor)
{
    if (m_window == 0 || picture.isNull())
        return;
    Display* display = m_x.display();
    // Both layouts are the server's 32-bit TrueColor pixels in memory order (the
    // 32-bit visual has the default visual's colour masks).
    QImage pixels = picture.convertToFormat(m_alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const int width = pixels.width();
    const int height = pixels.height();
    // The image borrows the pixels of the QImage, which must live until XPutImage has copied them.
    // Its depth must equal the pixmap's.
    XImage* image = XCreateImage(display, DefaultVisual(display, m_x.screen()), unsigned(m_depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(pixels.bits()), unsigned(width), unsigned(height), 32,
                                 int(pixels.bytesPerLine()));
    if (!image)
        return;
    const Pixmap pixmap = XCreatePixmap(display, m_window, unsigned(width), unsigned(height), unsigned(m_depth));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, unsigned(width), unsigned(height));
    XFreeGC(display, gc);
    // The image's pixels belong to the QImage.
    image->data = nullptr;
    XDestroyImage(image);
    XSetWindowBackgroundPixmap(display, m_window, pixmap);
    // The server keeps the background's contents for the window, so our handle can go at once.
    XFreePixmap(display, pixmap);
    if (!m_alpha)
        cutToKey(picture, keyColor);
    // A new background is not painted by itself; clearing the window shows it now.
    XClearWindow(display, m_window);
    XFlush(display);
    XErrorTrap::takeErrors(display);
    ++m_uploads;
}

void StripWindow::cutToKey(const QImage& picture, QRgb keyColor)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // The alpha byte is set to 255 on both sides, so only red, green and blue are compared.
    const QRgb key = keyColor | 0xFF000000u;
    std::vector<XRectangle> spans;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width();) {
            if ((row[x] | 0xFF000000u) == key) {
                ++x;
                continue;
            }
            // A run of pixels that differ from the key becomes one rectangle of height 1. In a row
            // K K A A K B, with K the key, these are x = 2 with width 2 and x = 5 with width 1.
            const int start = x;
            while (x < rgb.width() && (row[x] | 0xFF000000u) != key)
                ++x;
            spans.push_back({short(start), short(y), static_cast<unsigned short>(x - start), 1});
        }
    }
    // YXBanded promises rectangles sorted by row and then from left to right, which is the order
    // of the loops above. A picture wholly in the key colour gives no rectangles and so an empty
    // shape.
    XShapeCombineRectangles(m_x.display(), m_window, ShapeBounding, 0, 0, spans.data(), int(spans.size()), ShapeSet,
                            YXBanded);
}

void StripWindow::place(const Rect& rect, WindowId sibling)
{
    if (m_window == 0 || rect.isEmpty())
        return;
    XWindowChanges changes{};
    changes.x = rect.left;
    changes.y = rect.top;
    changes.width = rect.width();
    changes.height = rect.height();
    unsigned mask = CWX | CWY | CWWidth | CWHeight;
    // The sibling must be a child of the root window like this one, or the server refuses the
    // whole request. With 0 the stacking order stays as it is.
    if (sibling != 0) {
        changes.sibling = sibling;
        changes.stack_mode = Above;
        mask |= CWSibling | CWStackMode;
    }
    Display* display = m_x.display();
    XConfigureWindow(display, m_window, mask, &changes);
    // Mapped after the configure request, so it first appears at its new place and size.
    if (!m_shown)
        XMapWindow(display, m_window);
    XFlush(display);
    m_rect = rect;
    m_shown = true;
}

void StripWindow::hide()
{
    if (m_window == 0 || !m_shown)
        return;
    XUnmapWindow(m_x.display(), m_window);
    XFlush(m_x.display());
    m_shown = false;
    // Otherwise the old position could be answered when the window is next shown.
    m_pointer.reset();
}

std::optional<Point> StripWindow::pointerFromEvents()
{
    if (m_window == 0)
        return std::nullopt;
    XEvent event{};
    // Reads what is queued without waiting. The last event wins, and with no new event the earlier
    // position stands.
    while (XCheckWindowEvent(m_x.display(), m_window, kOwnEvents, &event)) {
        switch (event.type) {
        case EnterNotify:
            m_pointer = Point{event.xcrossing.x_root, event.xcrossing.y_root};
            break;
        case LeaveNotify:
            m_pointer.reset();
            break;
        case MotionNotify:
            m_pointer = Point{event.xmotion.x_root, event.xmotion.y_root};
            break;
        case ButtonPress:
        case ButtonRelease:
            m_pointer = Point{event.xbutton.x_root, event.xbutton.y_root};
            break;
        default:
            break;
        }
    }
    // The window may have been placed elsewhere since the last event. The position is in root
    // coordinates like m_rect, so one left outside is not answered.
    if (m_pointer && !m_rect.contains(*m_pointer))
        return std::nullopt;
    return m_pointer;
}

Point StripWindow::queryPointer()
{
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    // Asks the server and waits for its answer, wherever the pointer is; without a connection the
    // answer is 0, 0.
    if (m_x.isOpen())
        XQueryPointer(m_x.display(), m_x.root(), &root, &child, &rootX, &rootY, &winX, &winY, &mask);
    return {rootX, rootY};
}

}  // namespace platform
