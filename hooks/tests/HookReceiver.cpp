#include "HookReceiver.h"

#include <cstdlib>

#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

HookReceiver::HookReceiver() : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    m_hotkeyAtom = XInternAtom(m_display, "WM_HOTKEY_EVENT", False);
    m_captureAtom = XInternAtom(m_display, "WM_CAPTURE_EVENT", False);
    XSync(m_display, False);
}

HookReceiver::~HookReceiver()
{
    if (m_display)
        XCloseDisplay(m_display);
}

bool HookReceiver::waitForInput(std::chrono::steady_clock::time_point deadline) const
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
        return false;
    pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
    return true;
}

bool HookReceiver::nextReport(Report& report, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != ClientMessage || event.xclient.window != m_window)
                continue;
            if (event.xclient.message_type != m_hotkeyAtom && event.xclient.message_type != m_captureAtom)
                continue;
            report.hotkey = event.xclient.message_type == m_hotkeyAtom;
            report.wParam = static_cast<uint32_t>(event.xclient.data.l[0]);
            report.lParam = static_cast<uint32_t>(event.xclient.data.l[1]);
            return true;
        }
        if (!waitForInput(deadline))
            return false;
    }
}

std::vector<HookReceiver::Report> HookReceiver::collectUntil(const std::function<bool(const Report&)>& last,
                                                             std::chrono::milliseconds timeout)
{
    std::vector<Report> reports;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    Report report;
    while (nextReport(report, deadline)) {
        reports.push_back(report);
        if (last(report))
            break;
    }
    return reports;
}

void HookReceiver::drain()
{
    Report report;
    while (nextReport(report, std::chrono::steady_clock::now()))
        ;
}

bool HookReceiver::waitForWindowEvent(unsigned long window, long mask, const std::function<bool(const XEvent&)>& wanted,
                                      std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        XEvent event;
        // Only events of this window and mask are taken: the reports stay queued.
        while (XCheckWindowEvent(m_display, window, mask, &event))
            if (wanted(event))
                return true;
        if (!waitForInput(deadline))
            return false;
        XEventsQueued(m_display, QueuedAfterReading);
    }
}

unsigned long HookReceiver::createManagedWindow(int x, int y, int width, int height)
{
    const Window window =
        XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, 0, 0xFFFFFF);
    XStoreName(m_display, window, "hook test");
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(m_display, window, &hints);
    XSelectInput(m_display, window, StructureNotifyMask | PropertyChangeMask);
    XMapWindow(m_display, window);
    XSync(m_display, False);
    // Managed once the window manager has framed and mapped it and published
    // its frame; openbox may do these in either order.
    const Atom extents = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    bool mapped = false, framed = frameExtents(window).has_value();
    waitForWindowEvent(
        window, StructureNotifyMask | PropertyChangeMask,
        [&](const XEvent& event) {
            mapped = mapped || event.type == MapNotify;
            framed = framed || (event.type == PropertyNotify && event.xproperty.atom == extents);
            return mapped && framed;
        },
        deadline);
    XSelectInput(m_display, window, NoEventMask);
    return window;
}

std::optional<std::array<long, 4>> HookReceiver::frameExtents(unsigned long window) const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<std::array<long, 4>> extents;
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count == 4) {
        const auto* values = reinterpret_cast<const long*>(data);
        extents = std::array<long, 4>{values[0], values[1], values[2], values[3]};
    }
    if (data)
        XFree(data);
    return extents;
}

int HookReceiver::frameTop(unsigned long window) const
{
    const auto extents = frameExtents(window);
    return extents ? static_cast<int>((*extents)[2]) : 0;
}

void HookReceiver::destroyWindow(unsigned long window)
{
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
}

bool xdotool(const std::string& arguments)
{
    const std::string command = "xdotool " + arguments;
    return std::system(command.c_str()) == 0;
}
