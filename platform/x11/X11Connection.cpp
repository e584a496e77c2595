/*
 * Opens a display connection, caches its atoms and turns failed requests into ordinary return
 * values. Errors arrive asynchronously and are counted by XErrorTrap, so beginChecked() and
 * syncWithoutErrors() bracket the requests to be judged.
 */
#include "platform/x11/X11Connection.h"

#include "platform/x11/XErrorTrap.h"

#include <X11/Xlib.h>

namespace platform {

X11Connection::X11Connection() : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    XErrorTrap::watch(m_display);
    m_screen = DefaultScreen(m_display);
    m_root = RootWindow(m_display, m_screen);
}

X11Connection::~X11Connection()
{
    if (!m_display)
        return;
    // Must come before the close: Xlib frees the Display, and a later one at the same address
    // would match the stale slot.
    XErrorTrap::unwatch(m_display);
    XCloseDisplay(m_display);
}

X11Connection& X11Connection::shared()
{
    // Never destroyed: windows that live until exit (the shim) are destroyed
    // by static destructors that still need the connection.
    static auto* const connection = new std::unique_ptr<X11Connection>;
    // Replaces a connection that failed to open, so a reference to such a connection lasts only
    // until the next call.
    if (!*connection || !(*connection)->isOpen())
        *connection = std::make_unique<X11Connection>();
    return **connection;
}

unsigned long X11Connection::atom(const std::string& name)
{
    if (!m_display)
        return 0;
    const auto known = m_atoms.find(name);
    if (known != m_atoms.end())
        return known->second;
    const Atom value = XInternAtom(m_display, name.c_str(), False);
    // An atom keeps its value while the connection lives, so the cache never needs clearing.
    m_atoms.emplace(name, value);
    return value;
}

void X11Connection::beginChecked()
{
    if (!m_display)
        return;
    // Waits for the errors of earlier requests to arrive; a late one would otherwise count against
    // the new span.
    XSync(m_display, False);
    XErrorTrap::takeErrors(m_display);
}

bool X11Connection::syncWithoutErrors()
{
    if (!m_display)
        return false;
    XSync(m_display, False);
    return XErrorTrap::takeErrors(m_display) == 0;
}

std::vector<unsigned long> X11Connection::property32(WindowId window, const std::string& name, unsigned long type,
                                                     long maxItems)
{
    std::vector<unsigned long> values;
    if (!m_display || window == 0)
        return values;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, window, atom(name), 0, maxItems, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        data && actualType == type && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    // This empties the whole counter, so a call between beginChecked() and syncWithoutErrors()
    // would hide earlier failures in that span.
    XErrorTrap::takeErrors(m_display);
    return values;
}

}  // namespace platform
