/*
 * Tags a window with this process's id and later recognises it by comparing that property; a
 * window without the property counts as foreign.
 */
#include "platform/x11/OwnWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

namespace platform {

void MarkAsOwnWindow(X11Connection& x, WindowId window)
{
    // Xlib takes format 32 data as an array of longs, even where a long has 64 bits.
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(x.display(), window, x.atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

bool IsOwnWindow(X11Connection& x, WindowId window)
{
    const std::vector<unsigned long> pid = x.property32(window, "_NET_WM_PID", XA_CARDINAL, 1);
    return !pid.empty() && pid.front() == static_cast<unsigned long>(getpid());
}

}  // namespace platform
