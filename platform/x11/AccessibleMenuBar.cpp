/*
 * Reports where a window's menu bar lies and which of its items is open, read from the program's
 * AT-SPI tree. The window's client rectangle selects the matching top-level element, a bounded
 * breadth-first search below it finds the bar, and the bar's children are then checked for a
 * showing menu.
 */
#include "platform/x11/AccessibleMenuBar.h"

#include "platform/x11/AtspiAccess.h"
#include "platform/x11/WindowQueries.h"

#include <X11/Xlib.h>

#include <deque>
#include <utility>

namespace platform {

namespace {

using namespace atspi;

// Bounds of the walk below a window: a program that reports a huge or
// looping tree does not hold up the capture.
constexpr int kMaxDepth = 6;
constexpr int kMaxVisited = 400;

// Widened to 64 bits before multiplying, so large rectangles cannot overflow.
int64_t overlapArea(const Rect& a, const Rect& b)
{
    const Rect common = a.intersected(b);
    return common.isEmpty() ? 0 : int64_t(common.width()) * common.height();
}

// The application's top-level element that covers the window: the one that
// overlaps its client area most.
Accessible windowElement(AtspiAccessible* application, const Rect& client)
{
    Accessible best;
    int64_t bestArea = 0;
    const int count = childCount(application);
    for (int i = 0; i < count; ++i) {
        Accessible child = childAt(application, i);
        if (!child)
            continue;
        const std::optional<Rect> rect = extentsOf(child.get());
        const int64_t area = rect ? overlapArea(*rect, client) : 0;
        // Strictly greater than a start of 0: elements without a rectangle or overlap are never
        // chosen, the first wins a tie, and the result may be null.
        if (area > bestArea) {
            bestArea = area;
            best = std::move(child);
        }
    }
    return best;
}

// The first menu bar below the element, breadth first.
Accessible menuBarBelow(AtspiAccessible* top)
{
    std::deque<std::pair<Accessible, int>> pending;
    pending.emplace_back(Accessible(ATSPI_ACCESSIBLE(g_object_ref(top))), 0);
    for (int visited = 0; !pending.empty() && visited < kMaxVisited; ++visited) {
        // The element is moved out before pop_front destroys its slot in the queue.
        auto [element, depth] = std::move(pending.front());
        pending.pop_front();
        if (roleOf(element.get()) == ATSPI_ROLE_MENU_BAR)
            return std::move(element);
        // The top is depth 0, so elements at depth 6 are still tested but their children are not
        // queued.
        if (depth == kMaxDepth)
            continue;
        const int count = childCount(element.get());
        for (int i = 0; i < count; ++i)
            if (Accessible child = childAt(element.get(), i))
                pending.emplace_back(std::move(child), depth + 1);
    }
    return nullptr;
}

bool menuShows(AtspiAccessible* item)
{
    const int count = childCount(item);
    for (int i = 0; i < count; ++i) {
        const Accessible child = childAt(item, i);
        // A closed menu reports an empty rectangle.
        if (child && hasState(child.get(), ATSPI_STATE_SHOWING) && extentsOf(child.get()))
            return true;
    }
    return false;
}

std::optional<Rect> openItemOf(AtspiAccessible* bar)
{
    std::optional<Rect> marked;
    const int count = childCount(bar);
    for (int i = 0; i < count; ++i) {
        const Accessible item = childAt(bar, i);
        if (!item)
            continue;
        // A showing menu wins over an earlier mark: with item 0 focused and item 2's menu showing,
        // item 2 is returned. Otherwise the first marked item with a rectangle stands.
        if (menuShows(item.get()))
            return extentsOf(item.get());
        if (!marked && (hasState(item.get(), ATSPI_STATE_SELECTED) || hasState(item.get(), ATSPI_STATE_FOCUSED)))
            marked = extentsOf(item.get());
    }
    return marked;
}

}  // namespace

std::optional<AccessibleMenuBar> AccessibleMenuBarOf(X11Connection& x, WindowId window, int timeoutMs)
{
    const std::optional<Rect> client = x.isOpen() && window != 0 ? ClientRect(x, window) : std::nullopt;
    if (!client)
        return std::nullopt;
    const Accessible application = applicationOfWindow(x, window, timeoutMs);
    if (!application)
        return std::nullopt;
    const Accessible top = windowElement(application.get(), *client);
    if (!top)
        return std::nullopt;
    // From here on an answer is returned even when no bar is found, which lets callers tell a
    // window without a menu bar from a program that gave no answer.
    AccessibleMenuBar answer;
    if (const Accessible bar = menuBarBelow(top.get())) {
        answer.bar = extentsOf(bar.get());
        if (answer.bar)
            answer.openItem = openItemOf(bar.get());
    }
    return answer;
}

}  // namespace platform
