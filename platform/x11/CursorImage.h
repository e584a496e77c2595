#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

#include <QImage>

#include <cstdint>
#include <optional>

namespace platform {

// The cursor shape the screen shows, as XFixes reports it.
struct CursorImage {
    QImage image;         // Format_ARGB32_Premultiplied, the cursor's own size
    Point hotSpot;        // inside the image
    uint32_t serial = 0;  // names this shape; the hook reports carry it
    Point pointer;        // where the pointer was when the shape was read
};

// The cursor shown now; nullopt without XFixes.
std::optional<CursorImage> CurrentCursorImage(X11Connection& x);
// Where the pointer is, in root coordinates.
std::optional<Point> PointerPosition(X11Connection& x);

}  // namespace platform
