/*
 * Draws, hit-tests and resizes an ellipse that fills the outline's box, with a flag that makes it
 * a circle. The base ResizeBy settles any flip and then calls MoveEdges, which hands a circle to
 * MoveCircleEdges. That method keeps the box square and writes the step it took back into dx and
 * dy.
 */
#include "annotation/EllipseDrawingOutline.h"

#include "annotation/HitCodes.h"
#include "annotation/ShapeStroke.h"
#include "platform/framework/Archive.h"

#include <algorithm>
#include <cstdlib>

QV_IMPLEMENT_SERIAL(CEllipseDrawingOutline, CDrawingObjectOutline, 1)

namespace {

constexpr int32_t kSelectedReach = 8;

}  // namespace

void CEllipseDrawingOutline::Serialize(platform::Archive& ar)
{
    CDrawingObjectOutline::Serialize(ar);
    if (ar.IsStoring())
        ar.writeI32(m_circle);
    else
        m_circle = ar.readI32();
}

int CEllipseDrawingOutline::HitTest(platform::Point pt, bool selected) const
{
    if (!selected) {
        const int hit = HitTestEllipse(pt, m_rect);
        // A hit on the centre of an unselected ellipse counts as a move; other results pass
        // through unchanged.
        return hit == HitCentre ? HitMove : hit;
    }
    if (const int handle = HitTestHandles(pt))
        return handle;
    platform::Rect reach = m_rect;
    reach.inflate(kSelectedReach, kSelectedReach);
    return reach.contains(pt) ? HitMove : HitNothing;
}

void CEllipseDrawingOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    const ShapeStroke stroke(painter, *this);
    const platform::Rect r = DeviceRect(m_rect, dx, dy, zoom);
    painter.drawEllipse(QRectF(r.left, r.top, r.width(), r.height()));
}

std::unique_ptr<COutline> CEllipseDrawingOutline::Clone() const
{
    auto copy = std::make_unique<CEllipseDrawingOutline>(IsCircle());
    CloneInto(*copy);
    return copy;
}

void CEllipseDrawingOutline::MoveEdges(int32_t& dx, int32_t& dy)
{
    if (m_circle)
        MoveCircleEdges(dx, dy);
    else
        CDrawingObjectOutline::MoveEdges(dx, dy);
}

void CEllipseDrawingOutline::MoveCircleEdges(int32_t& dx, int32_t& dy)
{
    const int32_t h = GetHorizontalResizeMode();
    const int32_t v = GetVerticalResizeMode();
    platform::Rect& r = m_rect;
    // A side handle: the top stays and the bottom follows the new width. A 40 by 40 box whose
    // right edge moves by 10 becomes 50 by 50, and dy is cleared because the vertical step was not
    // used.
    if (v == ResizeNone) {
        if (h == ResizeFar)
            r.right += dx;
        else if (h == ResizeNear)
            r.left += dx;
        else
            return;
        r.bottom = r.top + r.width();
        dy = 0;
        return;
    }
    if (h == ResizeNone) {
        if (v == ResizeFar)
            r.bottom += dy;
        else
            r.top += dy;
        r.right = r.left + r.height();
        dx = 0;
        return;
    }

    // A corner takes the smaller step with the sign of dx: at the bottom right, dx 10 and dy 6
    // give e = 6. With dx 10 and dy -4 the two disagree, and e becomes -4.
    const int32_t s = std::min(std::abs(dx), std::abs(dy));
    int32_t e = dx < 0 ? -s : s;
    // Where the horizontal step would grow the circle and the vertical one
    // shrink it, the vertical step wins and the circle shrinks.
    if (h == ResizeFar) {
        if (v == ResizeFar && dy < 0 && dx > 0)
            e = dy;
        else if (v == ResizeNear && dy > 0 && dx > 0)
            e = -dy;
        r.right += e;
    } else {
        if (v == ResizeFar && dy < 0 && dx < 0)
            e = -dy;
        else if (v == ResizeNear && dy > 0 && dx < 0)
            e = dy;
        r.left += e;
    }
    // The horizontal edge has already moved, so the width is the new size. The vertical edge being
    // dragged is derived from it, which keeps the opposite corner fixed.
    if (v == ResizeFar)
        r.bottom = r.top + r.width();
    else
        r.top = r.bottom - r.width();
    // The corner moved along the diagonal of its own quadrant.
    const bool sameSigns = (h == ResizeFar) == (v == ResizeFar);
    // At the top right corner, dx 10 and dy 4 give e = -4: the right edge moves left by 4, the top
    // moves down by 4, and the step returned is (-4, 4).
    dx = e;
    dy = sameSigns ? e : -e;
}
