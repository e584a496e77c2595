/*
 * Finds what would scroll at a point of the screen, once through X windows and once through the
 * accessibility tree. The X side goes down from the top-level window to the deepest child and can
 * name the class of the client window. The accessibility side goes up from the deepest element
 * until one scrolls by its role or holds showing scroll bars. It returns that element's place, its
 * bars and a control that steps the vertical bar without input events.
 */
#include "platform/x11/ScrollTarget.h"

#include "platform/x11/AtspiAccess.h"
#include "platform/x11/WindowQueries.h"
#include "platform/x11/WindowStack.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace platform {

namespace {

using namespace atspi;

// GTK parks a hidden scroll bar far off at -2^31.
constexpr int kOffScreen = -(1 << 30);

// These roles count as scrolling even when the element reports no scroll bar.
bool isScrollingRole(AtspiRole role)
{
    switch (role) {
    case ATSPI_ROLE_SCROLL_PANE:
    case ATSPI_ROLE_VIEWPORT:
    case ATSPI_ROLE_LIST:
    case ATSPI_ROLE_LIST_BOX:
    case ATSPI_ROLE_TREE:
    case ATSPI_ROLE_TREE_TABLE:
    case ATSPI_ROLE_TABLE:
    case ATSPI_ROLE_TERMINAL:
    case ATSPI_ROLE_DOCUMENT_WEB:
    case ATSPI_ROLE_DOCUMENT_TEXT:
        return true;
    default:
        return false;
    }
}

// Not a subset of isScrollingRole: tool bars and multi-line text are found only through their
// scroll bars, and are then treated as moving by lines.
bool isLineControl(AtspiAccessible* accessible)
{
    switch (roleOf(accessible)) {
    case ATSPI_ROLE_LIST:
    case ATSPI_ROLE_LIST_BOX:
    case ATSPI_ROLE_TREE:
    case ATSPI_ROLE_TREE_TABLE:
    case ATSPI_ROLE_TABLE:
    case ATSPI_ROLE_TOOL_BAR:
    case ATSPI_ROLE_TERMINAL:
        return true;
    case ATSPI_ROLE_TEXT:
        return hasState(accessible, ATSPI_STATE_MULTI_LINE);
    default:
        return false;
    }
}

// A bar's value through its accessibility interface.
class AtspiScrollBar final : public AccessibleScrollBar {
public:
    explicit AtspiScrollBar(Accessible bar) : m_bar(std::move(bar)) {}

    bool StepDown(int increments) override
    {
        AtspiValue* value = atspi_accessible_get_value_iface(m_bar.get());
        if (!value)
            return false;
        ErrorSink e1, e2, e3, e4;
        const double current = atspi_value_get_current_value(value, &e1);
        const double maximum = atspi_value_get_maximum_value(value, &e2);
        double step = atspi_value_get_minimum_increment(value, &e3);
        // A bar that reports no increment still moves by one unit.
        if (!(step > 0))
            step = 1;
        // The && chain writes the value only after all three reads succeeded. From 90 with a
        // maximum of 100, three increments of 5 would give 105 and are cut to 100.
        const bool answered =
            !e1.failed() && !e2.failed() && !e3.failed() &&
            atspi_value_set_current_value(value, std::min(maximum, current + increments * step), &e4) && !e4.failed();
        g_object_unref(value);
        return answered;
    }

private:
    Accessible m_bar;
};

// A showing scroll bar at its place on the screen into the scrollable's bars.
void noteScrollBar(AtspiAccessible* element, AccessibleScrollable& into)
{
    if (roleOf(element) != ATSPI_ROLE_SCROLL_BAR || !hasState(element, ATSPI_STATE_SHOWING))
        return;
    const std::optional<Rect> bar = extentsOf(element);
    if (!bar || bar->left < kOffScreen || bar->top < kOffScreen)
        return;
    // The shape decides only when the element states no orientation: 15 x 400 is vertical, 120 x
    // 15 horizontal. A later bar of the same orientation replaces an earlier one.
    bool vertical = bar->height() > bar->width();
    if (hasState(element, ATSPI_STATE_VERTICAL))
        vertical = true;
    else if (hasState(element, ATSPI_STATE_HORIZONTAL))
        vertical = false;
    (vertical ? into.verticalBar : into.horizontalBar) = *bar;
    // The control outlives the handle the caller holds on the element, so it takes a reference of
    // its own.
    if (vertical)
        into.verticalBarControl =
            std::make_shared<AtspiScrollBar>(Accessible(static_cast<AtspiAccessible*>(g_object_ref(element))));
}

// Qt puts each bar in a container of its own, GTK holds them directly: the
// bars among the children and grandchildren.
AccessibleScrollable scrollBarsOf(AtspiAccessible* element)
{
    AccessibleScrollable found;
    // The limits keep a list with thousands of rows from costing as many queries; bars beyond the
    // first 64 children are not seen.
    const int children = std::min(childCount(element), 64);
    for (int i = 0; i < children; ++i) {
        const Accessible child = childAt(element, i);
        if (!child)
            continue;
        noteScrollBar(child.get(), found);
        const int grandchildren = std::min(childCount(child.get()), 64);
        for (int j = 0; j < grandchildren; ++j)
            if (const Accessible grandchild = childAt(child.get(), j))
                noteScrollBar(grandchild.get(), found);
    }
    return found;
}

}  // namespace

WindowId DeepestWindowAt(X11Connection& x, Point at)
{
    if (!x.isOpen())
        return 0;
    const WindowStack stack = WindowStack::capture(x);
    const WindowId client = stack.clientAt(at);
    WindowId current = 0;
    for (const WindowStack::Entry& entry : stack.entries()) {
        // Turns the client into its top-level window, where the way down starts. Without a client
        // at the point, current stays 0 and so does the answer.
        if (client != 0 && entry.client == client) {
            current = entry.topLevel;
            break;
        }
    }
    // Bounded: the chain of a real program is a few windows long.
    for (int depth = 0; current != 0 && depth < 64; ++depth) {
        int childX = 0, childY = 0;
        Window child = 0;
        // The source is the root window at every level, so the point never needs converting. The
        // call names the mapped child of current at the point, or 0 when there is none deeper; if
        // it fails, the window reached so far is the answer.
        if (!XTranslateCoordinates(x.display(), x.root(), current, at.x, at.y, &childX, &childY, &child) ||
            child == 0 || child == current)
            break;
        current = child;
    }
    return current;
}

QString WindowClassOf(X11Connection& x, WindowId window)
{
    const WindowId client = x.isOpen() ? ClientWindowOf(x, window) : 0;
    if (client == 0)
        return {};
    XClassHint hint{};
    if (!XGetClassHint(x.display(), client, &hint))
        return {};
    // Copied before the two strings, which Xlib allocated separately, are freed.
    const QString name = hint.res_class ? QString::fromLocal8Bit(hint.res_class) : QString();
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return name;
}

std::optional<AccessibleScrollable> AccessibleScrollableAt(X11Connection& x, WindowId client, Point at, int timeoutMs)
{
    const Accessible application = applicationOfWindow(x, client, timeoutMs);
    if (!application)
        return std::nullopt;
    Accessible current = deepestAt(application.get(), at);
    bool webDocument = false;
    for (int depth = 0; current && depth < 32; ++depth) {
        const AtspiRole role = roleOf(current.get());
        // Remembered on the way up, so a scroll pane around a web document still reports it.
        webDocument = webDocument || role == ATSPI_ROLE_DOCUMENT_WEB;
        // Collected before the role is judged: a scroll pane is returned with its bars, and a
        // plain container counts as scrolling when it holds one.
        AccessibleScrollable found = scrollBarsOf(current.get());
        if (isScrollingRole(role) || found.verticalBar || found.horizontalBar) {
            const std::optional<Rect> extents = extentsOf(current.get());
            // A scrolling element that cannot tell its place ends the search; its ancestors are
            // not tried.
            if (!extents)
                return std::nullopt;
            found.extents = *extents;
            found.lineControl = isLineControl(current.get());
            found.webDocument = webDocument;
            return found;
        }
        // The top of the window is reached and does not scroll either.
        if (role == ATSPI_ROLE_FRAME || role == ATSPI_ROLE_WINDOW || role == ATSPI_ROLE_APPLICATION)
            break;
        ErrorSink error;
        // The parent is fetched before reset lets go of the child. Without a parent, current
        // becomes empty and the loop ends.
        current.reset(atspi_accessible_get_parent(current.get(), &error));
    }
    return std::nullopt;
}

}  // namespace platform
