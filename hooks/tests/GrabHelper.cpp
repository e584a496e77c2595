// Holds a keyboard and a pointer grab, as an open menu of another program
// does, until its standard input closes. Prints "grabbed" once it holds both.
#include <cstdio>

#include <unistd.h>

#include <X11/Xlib.h>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    // Override-redirect, like a menu: viewable as soon as it is mapped, with
    // no window manager in between.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = StructureNotifyMask;
    const Window window = XCreateWindow(display, DefaultRootWindow(display), 50, 50, 200, 100, 0, CopyFromParent,
                                        InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    XMapWindow(display, window);
    for (XEvent event; XNextEvent(display, &event) == 0 && event.type != MapNotify;)
        ;
    const bool keyboard =
        XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    const bool pointer = XGrabPointer(display, window, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                                      GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    if (!(keyboard && pointer))
        return 2;
    std::puts("grabbed");
    std::fflush(stdout);
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0)
        ;
    XCloseDisplay(display);
    return 0;
}
