/*
 * Prepares a painter for stroking a shape for as long as a ShapeStroke object lives, and supplies
 * the device rectangle and the clockwise arc that shapes draw with. The constructor saves the
 * painter's state and the destructor restores it, so the object must be a named local that
 * outlives the drawing calls.
 */
#include "annotation/ShapeStroke.h"

#include "annotation/Outline.h"

ShapeStroke::ShapeStroke(QPainter& painter, const COutline& outline, bool roundEnds) : m_painter(painter)
{
    m_painter.save();
    m_painter.setBrush(Qt::NoBrush);
    // The state is already saved here, so the destructor's restore stays balanced on this early
    // return too.
    if (outline.IsTracking())
        return;
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(platform::toQColor(outline.GetLineColor()), outline.GetLineWidth());
    if (roundEnds) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    m_painter.setPen(pen);
}

ShapeStroke::~ShapeStroke()
{
    m_painter.restore();
}

platform::Rect DeviceRect(const platform::Rect& r, int32_t dx, int32_t dy, float zoom)
{
    return {ToDevice(dx, r.left, zoom), ToDevice(dy, r.top, zoom), ToDevice(dx, r.right, zoom),
            ToDevice(dy, r.bottom, zoom)};
}

void DrawClockwiseArc(QPainter& painter, const platform::Rect& box, int startDegrees, int sweepDegrees)
{
    // The painter counts angles anticlockwise in sixteenths of a degree.
    painter.drawArc(QRectF(box.left, box.top, box.width(), box.height()), -startDegrees * 16, -sweepDegrees * 16);
}
