#include "platform/x11/CursorImage.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace platform {

std::optional<CursorImage> CurrentCursorImage(X11Connection& x)
{
    if (!x.isOpen())
        return std::nullopt;
    int eventBase = 0, errorBase = 0;
    if (!XFixesQueryExtension(x.display(), &eventBase, &errorBase))
        return std::nullopt;
    XFixesCursorImage* shown = XFixesGetCursorImage(x.display());
    if (!shown)
        return std::nullopt;
    CursorImage cursor;
    cursor.image = QImage(shown->width, shown->height, QImage::Format_ARGB32_Premultiplied);
    cursor.hotSpot = {shown->xhot, shown->yhot};
    cursor.serial = static_cast<uint32_t>(shown->cursor_serial);
    // XFixes hands the premultiplied ARGB pixels over as longs.
    for (int y = 0; y < shown->height && !cursor.image.isNull(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(cursor.image.scanLine(y));
        for (int col = 0; col < shown->width; ++col)
            row[col] = static_cast<uint32_t>(shown->pixels[size_t(y) * shown->width + col]);
    }
    XFree(shown);
    if (cursor.image.isNull())
        return std::nullopt;
    return cursor;
}

std::optional<Point> PointerPosition(X11Connection& x)
{
    if (!x.isOpen())
        return std::nullopt;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    if (!XQueryPointer(x.display(), x.root(), &root, &child, &rootX, &rootY, &winX, &winY, &mask))
        return std::nullopt;
    return Point{rootX, rootY};
}

}  // namespace platform
