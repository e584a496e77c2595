/*
 * Describes the desktop in root coordinates, from the server's screen size, RandR's monitors and
 * the window manager's properties. The screen size is also the fallback: it stands in for a
 * missing monitor list and for a missing or too short work area list. PrimaryMonitorRect builds on
 * Monitors and asks RandR anew on each call.
 */
#include "platform/x11/DesktopGeometry.h"

#include "platform/x11/X11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform {

Rect VirtualScreenRect(X11Connection& x)
{
    if (!x.isOpen())
        return {};
    Display* display = x.display();
    return Rect::fromXYWH(0, 0, DisplayWidth(display, x.screen()), DisplayHeight(display, x.screen()));
}

std::vector<Monitor> Monitors(X11Connection& x)
{
    std::vector<Monitor> monitors;
    if (!x.isOpen())
        return monitors;
    int eventBase = 0, errorBase = 0;
    if (XRRQueryExtension(x.display(), &eventBase, &errorBase)) {
        int count = 0;
        // True leaves out inactive monitors.
        if (XRRMonitorInfo* infos = XRRGetMonitors(x.display(), x.root(), True, &count)) {
            for (int i = 0; i < count; ++i)
                monitors.push_back(
                    {Rect::fromXYWH(infos[i].x, infos[i].y, infos[i].width, infos[i].height), infos[i].primary != 0});
            XRRFreeMonitors(infos);
        }
    }
    // On an open connection the list thus has at least one entry, and front() in
    // PrimaryMonitorRect counts on that.
    if (monitors.empty())
        monitors.push_back({VirtualScreenRect(x), true});
    return monitors;
}

Rect PrimaryMonitorRect(X11Connection& x)
{
    const std::vector<Monitor> monitors = Monitors(x);
    for (const Monitor& monitor : monitors)
        if (monitor.primary)
            return monitor.rect;
    return monitors.front().rect;
}

Rect WorkArea(X11Connection& x)
{
    const std::vector<unsigned long> desktop = x.property32(x.root(), "_NET_CURRENT_DESKTOP", XA_CARDINAL, 1);
    const std::vector<unsigned long> areas = x.property32(x.root(), "_NET_WORKAREA", XA_CARDINAL);
    // The work area list holds x, y, width and height for one desktop after another. Desktop 2
    // starts at value 8, so the list needs at least 12 values.
    const size_t index = desktop.empty() ? 0 : desktop.front();
    if (areas.size() < (index + 1) * 4)
        return VirtualScreenRect(x);
    const auto* area = &areas[index * 4];
    return Rect::fromXYWH(static_cast<int32_t>(area[0]), static_cast<int32_t>(area[1]), static_cast<int32_t>(area[2]),
                          static_cast<int32_t>(area[3]));
}

}  // namespace platform
