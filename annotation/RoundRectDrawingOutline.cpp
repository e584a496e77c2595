/*
 * Paints an unfilled rectangle with round corners, in one call while it is being tracked and
 * otherwise as four arcs joined by four lines. CornerSize gives both ways the same corner, and hit
 * testing is shared with the plain rectangle.
 */
#include "annotation/RoundRectDrawingOutline.h"

#include "annotation/RectangleDrawingOutline.h"
#include "annotation/ShapeStroke.h"

#include <algorithm>

QV_IMPLEMENT_SERIAL(CRoundRectDrawingOutline, CDrawingObjectOutline, 1)

int CRoundRectDrawingOutline::HitTest(platform::Point pt, bool selected) const
{
    return HitTestUnfilledBox(*this, pt, selected);
}

int32_t CRoundRectDrawingOutline::CornerSize(float zoom) const
{
    // Both values are cut to whole device units before the smaller is taken. A 200 by 100 box at
    // zoom 2 gives 50 by height and 100 by width, so the result is 50.
    const auto byHeight = static_cast<int32_t>(double(zoom * float(m_rect.height())) * 0.25);
    const auto byWidth = static_cast<int32_t>(m_rect.width() * 0.25 * double(zoom));
    return std::min(byHeight, byWidth);
}

void CRoundRectDrawingOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    const ShapeStroke stroke(painter, *this);
    const platform::Rect r = DeviceRect(m_rect, dx, dy, zoom);
    const int32_t d = CornerSize(zoom);
    if (IsTracking()) {
        painter.drawRoundedRect(QRectF(r.left, r.top, r.width(), r.height()), d / 2.0, d / 2.0);
        return;
    }
    // Each arc is a quarter turn starting at the given angle: 180 is the left end of its square,
    // 270 the top, 90 the bottom and 0 the right.
    DrawClockwiseArc(painter, {r.left, r.top, r.left + d, r.top + d}, 180, 90);
    DrawClockwiseArc(painter, {r.right - d, r.top, r.right, r.top + d}, 270, 90);
    DrawClockwiseArc(painter, {r.left, r.bottom - d, r.left + d, r.bottom}, 90, 90);
    DrawClockwiseArc(painter, {r.right - d, r.bottom - d, r.right, r.bottom}, 0, 90);
    // The lines start and stop half a square from the corners, where the arcs touch the edges.
    const int32_t h = d / 2;
    painter.drawLine(r.left + h, r.top, r.right - h, r.top);
    painter.drawLine(r.left + h, r.bottom, r.right - h, r.bottom);
    painter.drawLine(r.left, r.top + h, r.left, r.bottom - h);
    painter.drawLine(r.right, r.top + h, r.right, r.bottom - h);
}

std::unique_ptr<COutline> CRoundRectDrawingOutline::Clone() const
{
    auto copy = std::make_unique<CRoundRectDrawingOutline>();
    CloneInto(*copy);
    return copy;
}
