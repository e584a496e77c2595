/*
 * Answers questions about a window by asking the X server on each call, with no window state kept
 * in between. Lists of atoms come through X11Connection::property32, titles through textProperty
 * because they are 8-bit data, and geometry straight from XGetWindowAttributes. Code that calls
 * Xlib directly empties the connection's error counter afterwards, so a vanished window leaves
 * nothing behind for a later syncWithoutErrors().
 */
#include "platform/x11/WindowHints.h"

#include "platform/x11/XErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// XGetWindowProperty counts its length in 32-bit units, so textProperty passes 4096 / 4 = 1024. A
// longer title is cut at 4096 bytes.
constexpr long kMaxTitleBytes = 4096;

bool holdsAtom(X11Connection& x, WindowId window, const char* property, const char* atom)
{
    const std::vector<unsigned long> atoms = x.property32(window, property, XA_ATOM);
    return std::find(atoms.begin(), atoms.end(), x.atom(atom)) != atoms.end();
}

QByteArray textProperty(X11Connection& x, WindowId window, const char* name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QByteArray text;
    if (XGetWindowProperty(x.display(), window, x.atom(name), 0, kMaxTitleBytes / 4, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data && actualType == type && format == 8)
        text = QByteArray(reinterpret_cast<const char*>(data), int(count));
    // Xlib can hand back a buffer even when the type did not match, so it is freed whatever the
    // check above said.
    if (data)
        XFree(data);
    XErrorTrap::takeErrors(x.display());
    return text;
}

}  // namespace

std::optional<TopLevelPlacement> TopLevelPlacementOf(X11Connection& x, WindowId topLevel)
{
    if (!x.isOpen() || topLevel == 0)
        return std::nullopt;
    XWindowAttributes attributes{};
    const bool known = XGetWindowAttributes(x.display(), topLevel, &attributes) != 0;
    XErrorTrap::takeErrors(x.display());
    if (!known)
        return std::nullopt;
    // The parent is the root, so x and y are already root coordinates of the border's outer
    // corner. The width leaves the border out: 300 with a border of 2 gives 304.
    const int border = attributes.border_width;
    return TopLevelPlacement{
        Rect::fromXYWH(attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border),
        attributes.map_state == IsViewable};
}

bool IsWindowHidden(X11Connection& x, WindowId window)
{
    return holdsAtom(x, window, "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN");
}

bool IsDesktopOrDock(X11Connection& x, WindowId window)
{
    const std::vector<unsigned long> types = x.property32(window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    return std::any_of(types.begin(), types.end(), [&](unsigned long type) {
        return type == x.atom("_NET_WM_WINDOW_TYPE_DESKTOP") || type == x.atom("_NET_WM_WINDOW_TYPE_DOCK");
    });
}

std::optional<AllowedActions> WindowAllowedActions(X11Connection& x, WindowId window)
{
    const std::vector<unsigned long> atoms = x.property32(window, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM);
    // property32 returns an empty list for a missing property and for an empty one, so both end as
    // nullopt.
    if (atoms.empty())
        return std::nullopt;
    const auto has = [&](const char* name) {
        return std::find(atoms.begin(), atoms.end(), x.atom(name)) != atoms.end();
    };
    return AllowedActions{has("_NET_WM_ACTION_CLOSE"), has("_NET_WM_ACTION_MINIMIZE"),
                          has("_NET_WM_ACTION_MAXIMIZE_HORZ") || has("_NET_WM_ACTION_MAXIMIZE_VERT")};
}

QString WindowTitle(X11Connection& x, WindowId window)
{
    if (!x.isOpen() || window == 0)
        return {};
    const QByteArray utf8 = textProperty(x, window, "_NET_WM_NAME", x.atom("UTF8_STRING"));
    if (!utf8.isEmpty())
        return QString::fromUtf8(utf8);
    // STRING is Latin-1 by ICCCM. A WM_NAME of another type fails textProperty's type check and
    // gives an empty title.
    return QString::fromLatin1(textProperty(x, window, "WM_NAME", XA_STRING));
}

}  // namespace platform
