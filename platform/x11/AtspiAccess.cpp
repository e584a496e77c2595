#include "platform/x11/AtspiAccess.h"

#include <QByteArray>
#include <QtGlobal>

#include <dbus/dbus.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform::atspi {

namespace {

// The accessibility bus the session bus names; empty when there is none or
// it does not answer in time.
QByteArray announcedAccessibilityBus()
{
    DBusError error;
    dbus_error_init(&error);
    // Opened by the address the environment names now: the library's own
    // idea of the session bus may have been fixed earlier in the process.
    const QByteArray sessionAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    DBusConnection* session = dbus_connection_open_private(sessionAddress.constData(), &error);
    if (session && !dbus_bus_register(session, &error)) {
        dbus_connection_close(session);
        dbus_connection_unref(session);
        session = nullptr;
    }
    if (!session) {
        dbus_error_free(&error);
        return {};
    }
    dbus_connection_set_exit_on_disconnect(session, false);
    QByteArray address;
    DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    if (DBusMessage* reply = call ? dbus_connection_send_with_reply_and_block(session, call, 2000, &error) : nullptr) {
        const char* text = nullptr;
        if (dbus_message_get_args(reply, &error, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID) && text)
            address = text;
        dbus_message_unref(reply);
    }
    if (call)
        dbus_message_unref(call);
    dbus_error_free(&error);
    dbus_connection_close(session);
    dbus_connection_unref(session);
    return address;
}

bool canConnect(const QByteArray& address)
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address.constData(), &error);
    dbus_error_free(&error);
    if (!connection)
        return false;
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return true;
}

}  // namespace

bool ready()
{
    // Once per process; a desktop without an accessibility bus stays without
    // one. The library ends the whole program when the bus it finds cannot
    // be reached (a bus announced on the root window may be long gone), and
    // without a session bus it would launch one of its own that outlives
    // us: it is only started on a bus that answered, named to it exactly.
    static const bool initialised = [] {
        QByteArray address = qgetenv("AT_SPI_BUS_ADDRESS");
        if (address.isEmpty() && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
            address = announcedAccessibilityBus();
        if (address.isEmpty() || !canConnect(address))
            return false;
        qputenv("AT_SPI_BUS_ADDRESS", address);
        return atspi_init() >= 0;
    }();
    return initialised;
}

Component componentOf(AtspiAccessible* accessible)
{
    return Component(atspi_accessible_get_component_iface(accessible));
}

std::optional<Rect> extentsOf(AtspiAccessible* accessible)
{
    const Component component = componentOf(accessible);
    if (!component)
        return std::nullopt;
    ErrorSink error;
    AtspiRect* r = atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_SCREEN, &error);
    if (error.failed() || !r)
        return std::nullopt;
    const Rect rect = Rect::fromXYWH(r->x, r->y, r->width, r->height);
    g_free(r);
    if (rect.isEmpty())
        return std::nullopt;
    return rect;
}

AtspiRole roleOf(AtspiAccessible* accessible)
{
    ErrorSink error;
    const AtspiRole role = atspi_accessible_get_role(accessible, &error);
    return error.failed() ? ATSPI_ROLE_INVALID : role;
}

Accessible applicationOf(unsigned long pid)
{
    const Accessible desktop(atspi_get_desktop(0));
    if (!desktop)
        return nullptr;
    ErrorSink countError;
    const gint count = atspi_accessible_get_child_count(desktop.get(), &countError);
    for (gint i = 0; !countError.failed() && i < count; ++i) {
        ErrorSink error;
        Accessible application(atspi_accessible_get_child_at_index(desktop.get(), i, &error));
        if (!application)
            continue;
        ErrorSink pidError;
        const guint processId = atspi_accessible_get_process_id(application.get(), &pidError);
        if (!pidError.failed() && processId == pid)
            return application;
    }
    return nullptr;
}

bool hasState(AtspiAccessible* accessible, AtspiStateType state)
{
    AtspiStateSet* states = atspi_accessible_get_state_set(accessible);
    if (!states)
        return false;
    const bool set = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return set;
}

Accessible childAt(AtspiAccessible* parent, int index)
{
    ErrorSink error;
    Accessible child(atspi_accessible_get_child_at_index(parent, index, &error));
    return error.failed() ? nullptr : std::move(child);
}

int childCount(AtspiAccessible* accessible)
{
    ErrorSink error;
    const gint count = atspi_accessible_get_child_count(accessible, &error);
    return error.failed() ? 0 : int(count);
}

Accessible applicationOfWindow(X11Connection& x, WindowId window, int timeoutMs)
{
    if (!x.isOpen() || window == 0 || !ready())
        return nullptr;
    const std::vector<unsigned long> pid = x.property32(window, "_NET_WM_PID", XA_CARDINAL, 1);
    if (pid.empty())
        return nullptr;
    atspi_set_timeout(timeoutMs, timeoutMs);
    return applicationOf(pid.front());
}

Accessible deepestAt(AtspiAccessible* application, Point at)
{
    ErrorSink countError;
    const gint count = atspi_accessible_get_child_count(application, &countError);
    for (gint i = 0; !countError.failed() && i < count; ++i) {
        ErrorSink error;
        Accessible current(atspi_accessible_get_child_at_index(application, i, &error));
        if (!current)
            continue;
        const std::optional<Rect> window = extentsOf(current.get());
        if (!window || !window->contains(at))
            continue;
        // Bounded: a program that reports itself as its own child ends the walk.
        for (int depth = 0; depth < 64; ++depth) {
            const Component component = componentOf(current.get());
            if (!component)
                break;
            ErrorSink childError;
            Accessible child(atspi_component_get_accessible_at_point(component.get(), at.x, at.y,
                                                                     ATSPI_COORD_TYPE_SCREEN, &childError));
            if (childError.failed() || !child || child.get() == current.get())
                break;
            current = std::move(child);
        }
        return current;
    }
    return nullptr;
}

}  // namespace platform::atspi
