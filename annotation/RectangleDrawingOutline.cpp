/*
 * Paints the border of a rectangle and hit-tests its box through HitTestUnfilledBox, a free
 * function that other unfilled shapes can share.
 */
#include "annotation/RectangleDrawingOutline.h"

#include "annotation/HitCodes.h"
#include "annotation/ShapeStroke.h"

QV_IMPLEMENT_SERIAL(CRectangleDrawingOutline, CDrawingObjectOutline, 1)

int HitTestUnfilledBox(const CDrawingObjectOutline& outline, platform::Point pt, bool selected)
{
    // The qualified name calls the base test directly. A virtual call would come back through
    // HitTest to this function and never end.
    const int hit = outline.CDrawingObjectOutline::HitTest(pt, selected);
    return hit == HitCentre ? HitMove : hit;
}

int CRectangleDrawingOutline::HitTest(platform::Point pt, bool selected) const
{
    return HitTestUnfilledBox(*this, pt, selected);
}

void CRectangleDrawingOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    const ShapeStroke stroke(painter, *this);
    const platform::Rect r = DeviceRect(m_rect, dx, dy, zoom);
    painter.drawRect(QRectF(r.left, r.top, r.width(), r.height()));
}

std::unique_ptr<COutline> CRectangleDrawingOutline::Clone() const
{
    auto copy = std::make_unique<CRectangleDrawingOutline>();
    CloneInto(*copy);
    return copy;
}
