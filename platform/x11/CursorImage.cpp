/*
 * Reads the cursor shape or the pointer position on demand; the shape comes from a
 * PointerStateRequest made for one answer, whose destructor drops the other.
 */
#include "platform/x11/CursorImage.h"

#include "platform/x11/PointerStateRequest.h"

#include <X11/Xlib.h>

namespace platform {

std::optional<CursorImage> CurrentCursorImage(X11Connection& x)
{
    return PointerStateRequest(x).takeCursor();
}

std::optional<Point> PointerPosition(X11Connection& x)
{
    if (!x.isOpen())
        return std::nullopt;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    // False means the pointer is on another screen than this root.
    if (!XQueryPointer(x.display(), x.root(), &root, &child, &rootX, &rootY, &winX, &winY, &mask))
        return std::nullopt;
    return Point{rootX, rootY};
}

}  // namespace platform
