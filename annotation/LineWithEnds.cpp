#include "annotation/DrawingObjectOutline.h"
#include "annotation/LineEnds.h"

#include <QPainter>
#include <QPolygon>

namespace {

QPoint Device(int32_t dx, int32_t dy, float zoom, platform::Point p)
{
    return {ToDevice(dx, p.x, zoom), ToDevice(dy, p.y, zoom)};
}

QRect DeviceSquare(int32_t dx, int32_t dy, float zoom, const platform::Rect& r)
{
    const QPoint topLeft = Device(dx, dy, zoom, r.topLeft());
    const QPoint bottomRight = Device(dx, dy, zoom, r.bottomRight());
    return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}

}  // namespace

void CDrawingObjectOutline::DrawLineWithEnds(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    const int32_t count = GetSegmentCount();
    if (count == 0)
        return;
    const QColor color = platform::toQColor(GetLineColor());
    const int32_t width = GetLineWidth();
    const int32_t style = GetLineEndStyle();

    painter.save();
    // While tracking the band keeps the painter's pen; the decorations are
    // still filled so that the band shows the line's ends.
    if (!IsTracking()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.setBrush(color);

    const CSegment& first = GetSegment(0);
    const CSegment& last = GetSegment(count - 1);
    if (HasStartCircle(style))
        painter.drawEllipse(DeviceSquare(dx, dy, zoom, LineEndCircle(first.x1, first.y1, first.x2, first.y2, width)));
    if (HasEndCircle(style))
        painter.drawEllipse(DeviceSquare(dx, dy, zoom, LineEndCircle(last.x2, last.y2, last.x1, last.y1, width)));

    for (int32_t i = 0; i < count; ++i) {
        const CSegment& s = GetSegment(i);
        painter.drawLine(Device(dx, dy, zoom, {s.x1, s.y1}), Device(dx, dy, zoom, {s.x2, s.y2}));
    }

    if (HasArrowHead(style)) {
        const ArrowHeadPoints head = ArrowHead(last.x2, last.y2, last.x1, last.y1, width);
        const QPoint tip = Device(dx, dy, zoom, {last.x1, last.y1});
        const QPoint barb1 = Device(dx, dy, zoom, head.barb1);
        const QPoint barb2 = Device(dx, dy, zoom, head.barb2);
        if (HasFilledArrowHead(style)) {
            painter.drawPolygon(QPolygon({tip, barb1, Device(dx, dy, zoom, head.notch), barb2}));
        } else {
            painter.drawLine(tip, barb1);
            painter.drawLine(tip, barb2);
        }
    }
    painter.restore();
}
