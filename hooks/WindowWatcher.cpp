#include "hooks/WindowWatcher.h"

#include "hooks/HookMessages.h"
#include "hooks/ReportPoster.h"

#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace hooks {

namespace {

// Window managers put the client at most a few levels below the frame.
constexpr int kMaxFrameDepth = 4;

std::vector<Window> childrenOf(Display* display, Window window, Window* parent = nullptr)
{
    Window root = 0, parentWindow = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> out;
    if (XQueryTree(display, window, &root, &parentWindow, &children, &count)) {
        out.assign(children, children + count);
        if (parent)
            *parent = parentWindow;
    }
    if (children)
        XFree(children);
    return out;
}

}  // namespace

WindowWatcher::WindowWatcher(Display* display, ReportPoster& poster)
    : m_display(display),
      m_poster(poster),
      m_root(DefaultRootWindow(display)),
      m_wmState(XInternAtom(display, "WM_STATE", False)),
      m_activeWindow(XInternAtom(display, "_NET_ACTIVE_WINDOW", False))
{
    XSelectInput(display, m_root, SubstructureNotifyMask | PropertyChangeMask);
    for (Window topLevel : childrenOf(display, m_root))
        clientOf(topLevel);
}

bool WindowWatcher::hasWmState(unsigned long window) const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(m_display, window, m_wmState, 0, 0, False, AnyPropertyType, &type, &format,
                                          &count, &after, &data) == Success &&
                       type != 0;
    if (data)
        XFree(data);
    return found;
}

unsigned long WindowWatcher::findClient(unsigned long topLevel) const
{
    std::vector<Window> level{topLevel};
    for (int depth = 0; depth < kMaxFrameDepth && !level.empty(); ++depth) {
        std::vector<Window> next;
        for (Window window : level) {
            if (hasWmState(window))
                return window;
            for (Window child : childrenOf(m_display, window))
                next.push_back(child);
        }
        level = std::move(next);
    }
    return topLevel;
}

unsigned long WindowWatcher::clientOf(unsigned long topLevel)
{
    const auto known = m_clients.find(topLevel);
    if (known != m_clients.end())
        return known->second;
    // A frame that gets its client later learns it from the reparenting.
    const unsigned long client = findClient(topLevel);
    m_clients.emplace(topLevel, client);
    return client;
}

unsigned long WindowWatcher::topLevelOf(unsigned long window) const
{
    for (int depth = 0; depth < kMaxFrameDepth; ++depth) {
        Window parent = 0;
        childrenOf(m_display, window, &parent);
        if (parent == 0)
            return 0;
        if (parent == m_root)
            return window;
        window = parent;
    }
    return 0;
}

void WindowWatcher::reportActiveWindow()
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, m_root, m_activeWindow, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count == 1) {
        const auto window = *reinterpret_cast<unsigned long*>(data);
        if (window != 0)
            m_poster.postCapture(kWindowChanged, static_cast<uint32_t>(window));
    }
    if (data)
        XFree(data);
}

void WindowWatcher::handle(const XEvent& event)
{
    switch (event.type) {
    case ConfigureNotify:
        if (event.xconfigure.event == m_root)
            m_poster.postCapture(kWindowChanged, static_cast<uint32_t>(clientOf(event.xconfigure.window)));
        break;
    case DestroyNotify:
        if (event.xdestroywindow.event == m_root) {
            const Window gone = event.xdestroywindow.window;
            const auto known = m_clients.find(gone);
            const Window client = known != m_clients.end() ? known->second : gone;
            m_clients.erase(gone);
            m_poster.postCapture(kWindowChanged, static_cast<uint32_t>(client));
        }
        break;
    case ReparentNotify:
        if (event.xreparent.event == m_root) {
            // A client moved into a frame, or back to the root when its
            // manager let go of it.
            const Window client = event.xreparent.window;
            std::erase_if(m_clients,
                          [client](const auto& entry) { return entry.first == client || entry.second == client; });
            if (event.xreparent.parent != m_root)
                if (const unsigned long frame = topLevelOf(event.xreparent.parent))
                    m_clients[frame] = client;
        }
        break;
    case PropertyNotify:
        if (event.xproperty.window == m_root && event.xproperty.atom == m_activeWindow)
            reportActiveWindow();
        break;
    default:
        break;
    }
}

}  // namespace hooks
