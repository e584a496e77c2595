/*
 * Paints selection handles at a given zoom and offset. Each outline is first reduced to a
 * SelectionBound, its rectangle and vertex points in document pixels, and the other two entry
 * points hand these to DrawHandleSet. Positions there are scaled by the zoom and then shifted by
 * dx and dy, which are not zoomed.
 */
#include "annotation/HandlePainter.h"

#include "annotation/Drawable.h"
#include "annotation/DrawableArray.h"
#include "annotation/HitCodes.h"

#include <QPainter>

namespace {

// Half the size of a vertex handle, in document pixels.
constexpr int32_t kVertexRadius = 6;

// Only the value is zoomed, and the product is truncated toward zero before the offset is added:
// offset 10, value 7 and zoom 1.5 give 10 + 10 = 20.
int32_t Scaled(int32_t offset, int32_t value, float zoom)
{
    return offset + static_cast<int32_t>(zoom * static_cast<float>(value));
}

SelectionBound BoundOf(const COutline& outline)
{
    SelectionBound bound{outline.GetRect(), {}};
    outline.GetPoints(bound.points);
    return bound;
}

}  // namespace

void DrawHandleSet(QPainter& painter, const std::vector<SelectionBound>& bounds, platform::COLORREF handleColor,
                   int32_t dx, int32_t dy, float zoom)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const SelectionBound& bound : bounds) {
        const platform::Rect scaled{Scaled(0, bound.bounds.left, zoom), Scaled(0, bound.bounds.top, zoom),
                                    Scaled(0, bound.bounds.right, zoom), Scaled(0, bound.bounds.bottom, zoom)};
        // A bound that scales to no width or no height gets no squares, but its vertex discs are
        // still drawn.
        if (scaled.width() > 0 && scaled.height() > 0) {
            painter.setBrush(Qt::black);
            for (int handle = HitTopLeft; handle <= kResizeHandleCount; ++handle) {
                platform::Rect square = HandleRect(handle, scaled, zoom);
                // The box was scaled with offset 0, so the shift is applied here, once per square.
                square.offset(dx, dy);
                painter.drawRect(square.toQRect());
            }
        }
        painter.setBrush(platform::toQColor(handleColor));
        for (const platform::Point& p : bound.points) {
            // The radius is zoomed along with the point: at zoom 2 a vertex at x = 10 spans 8 to
            // 32.
            const int32_t left = Scaled(dx, p.x - kVertexRadius, zoom);
            const int32_t top = Scaled(dy, p.y - kVertexRadius, zoom);
            const int32_t right = Scaled(dx, p.x + kVertexRadius, zoom);
            const int32_t bottom = Scaled(dy, p.y + kVertexRadius, zoom);
            painter.drawEllipse(QRect(left, top, right - left, bottom - top));
        }
    }
    painter.restore();
}

void DrawOutlineHandles(QPainter& painter, const COutline& outline, platform::COLORREF handleColor, bool, int32_t dx,
                        int32_t dy, float zoom)
{
    DrawHandleSet(painter, {BoundOf(outline)}, handleColor, dx, dy, zoom);
}

void DrawSelectedHandles(QPainter& painter, const CDrawableArray& objects, platform::COLORREF handleColor, int32_t dx,
                         int32_t dy, float zoom)
{
    std::vector<SelectionBound> bounds;
    for (int i = 0; i < objects.GetSize(); ++i) {
        const CDrawable* object = objects.GetAt(i);
        // Empty slots and objects without an outline are passed over as well.
        if (object && !object->IsDeleted() && object->IsSelected() && object->GetOutline())
            bounds.push_back(BoundOf(*object->GetOutline()));
    }
    if (!bounds.empty())
        DrawHandleSet(painter, bounds, handleColor, dx, dy, zoom);
}
