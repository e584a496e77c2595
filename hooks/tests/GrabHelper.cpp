// Holds a keyboard and a pointer grab, as an open menu of another program
// does, until its standard input closes. Prints "grabbed" once it holds both.
#include <cstdio>
#include <thread>

#include <unistd.h>

#include <X11/Xlib.h>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 50, 50, 200, 100, 0, 0, 0);
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    for (XEvent event; XNextEvent(display, &event) == 0 && event.type != MapNotify;)
        ;
    bool keyboard = false, pointer = false;
    for (int i = 0; i < 300 && !(keyboard && pointer); ++i) {
        if (!keyboard)
            keyboard = XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
        if (!pointer)
            pointer = XGrabPointer(display, window, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                                   GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
        if (!(keyboard && pointer))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!(keyboard && pointer))
        return 2;
    XSync(display, False);
    std::puts("grabbed");
    std::fflush(stdout);
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0)
        ;
    XCloseDisplay(display);
    return 0;
}
