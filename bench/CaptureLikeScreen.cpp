/*
 * Builds the synthetic picture at the size of the default screen, repacks it as 32-bit pixels and
 * draws it straight onto the root window over a short-lived connection of its own.
 */
#include "bench/CaptureLikeScreen.h"

#include "bench/CapturePicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

void PaintCaptureLikeScreen()
{
    static bool painted = false;
    if (painted)
        return;
    // Set before the display is opened, so a failed attempt is not repeated either.
    painted = true;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    const Dib picture = MakeCapturePicture(width, height);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = picture.row(height - 1 - y);
        for (int x = 0; x < width; ++x, in += 3)
            pixels[size_t(y) * size_t(width) + size_t(x)] = uint32_t(in[2]) << 16 | uint32_t(in[1]) << 8 | in[0];
    }
    ::XImage* image =
        XCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)), ZPixmap, 0,
                     reinterpret_cast<char*>(pixels.data()), unsigned(width), unsigned(height), 32, 0);
    const Window root = RootWindow(display, screen);
    const GC gc = XCreateGC(display, root, 0, nullptr);
    XPutImage(display, root, gc, image, 0, 0, 0, 0, unsigned(width), unsigned(height));
    // Waits until the server has handled the drawing, so a later grab on another connection finds
    // it.
    XSync(display, False);
    XFreeGC(display, gc);
    // XDestroyImage would otherwise free the vector's memory.
    image->data = nullptr;
    XDestroyImage(image);
    XCloseDisplay(display);
}
