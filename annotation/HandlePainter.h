#pragma once

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

#include <vector>

class CDrawableArray;
class COutline;
class QPainter;

// What the handle painter draws around one outline.
struct SelectionBound {
    platform::Rect bounds;
    std::vector<platform::Point> points;
};

// Black resize squares around each bound (scaled by the zoom, when it is not
// empty) and a disc of the handle colour on every vertex point.
void DrawHandleSet(QPainter& painter, const std::vector<SelectionBound>& bounds, platform::COLORREF handleColor,
                   int32_t dx, int32_t dy, float zoom);
void DrawOutlineHandles(QPainter& painter, const COutline& outline, platform::COLORREF handleColor, bool editing,
                        int32_t dx, int32_t dy, float zoom);
// The handles of every selected object that is not deleted.
void DrawSelectedHandles(QPainter& painter, const CDrawableArray& objects, platform::COLORREF handleColor, int32_t dx,
                         int32_t dy, float zoom);
