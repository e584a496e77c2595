/*
 * Paints the callout in layers: a body in the line colour, the tip triangles, and a smaller
 * gradient body on top, so that the uncovered rim becomes the border. The tips, box and segments
 * come from the base class. While the shape is being tracked, Draw hands over to DrawTracking,
 * which shows only an outline.
 */
#include "annotation/RoundedCalloutOutline.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;

QV_IMPLEMENT_SERIAL(CRoundedCalloutOutline, CRectCalloutOutline, 1)

namespace {

int32_t Sign(int64_t v)
{
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

QRect Scaled(const Rect& r, int32_t dx, int32_t dy, float zoom)
{
    const Rect s{ToDevice(dx, r.left, zoom), ToDevice(dy, r.top, zoom), ToDevice(dx, r.right, zoom),
                 ToDevice(dy, r.bottom, zoom)};
    return s.toQRect();
}

// Four corner circles of diameter d and the two rectangles between them.
QPainterPath RoundedBody(const QRect& r, int32_t d)
{
    QPainterPath body;
    // The circles and rectangles overlap, and Qt's default odd-even rule would leave holes where
    // they do.
    body.setFillRule(Qt::WindingFill);
    const int x = r.x();
    const int y = r.y();
    const int w = r.width();
    const int h = r.height();
    body.addEllipse(QRectF(x, y, d, d));
    body.addEllipse(QRectF(x + w - d, y, d, d));
    body.addEllipse(QRectF(x, y + h - d, d, d));
    body.addEllipse(QRectF(x + w - d, y + h - d, d, d));
    // With w 100, h 60 and d 24, this one spans the full width and is 36 high; the next spans the
    // full height and is 76 wide.
    body.addRect(QRectF(x, y + d / 2, w, h - d));
    body.addRect(QRectF(x + d / 2, y, w - d, h));
    return body;
}

}  // namespace

Rect CRoundedCalloutOutline::GetInnerRect() const
{
    // A 200 by 100 box gives 10. Its corner circles have a radius of 20, so a corner moved in by
    // 10 both ways lies within the curve.
    const int32_t r = int32_t(std::trunc(0.1 * std::min(m_rect.right - m_rect.left, m_rect.bottom - m_rect.top)));
    return {m_rect.left + r, m_rect.top + r, m_rect.right - r, m_rect.bottom - r};
}

void CRoundedCalloutOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    if (IsTracking()) {
        DrawTracking(painter, dx, dy, zoom);
        return;
    }
    const QRect R = Scaled(m_rect, dx, dy, zoom);
    const int32_t lw = GetLineWidth();
    const int32_t d = int32_t(std::trunc(0.4 * std::min(m_rect.right - m_rect.left, m_rect.bottom - m_rect.top)));

    // Each drawn tip's triangle, its base pushed into the body so that the
    // inner body covers it.
    std::vector<QPolygon> triangles;
    for (const Point tip : {m_tip1, m_tip2}) {
        Point start;
        Point end;
        if (!TipTriangle(tip, start, end))
            continue;
        const int side = SideOf(tip, m_rect);
        // A tip inside the box needs no spike, so its triangle shrinks to a point.
        if (side == 0) {
            start = end = tip;
        } else if (side == 2 || side == 4) {
            // The sign points away from the tip, into the body. With a left edge at 0, a tip at x
            // -50 and a line width of 3, a base point at x 0 moves to 6.
            start.x += 2 * lw * Sign(int64_t(start.x) - tip.x);
            end.x += 2 * lw * Sign(int64_t(end.x) - tip.x);
        } else {
            start.y += 2 * lw * Sign(int64_t(start.y) - tip.y);
            end.y += 2 * lw * Sign(int64_t(end.y) - tip.y);
        }
        QPolygon triangle;
        for (const Point p : {start, tip, end})
            triangle << QPoint(ToDevice(dx, p.x, zoom), ToDevice(dy, p.y, zoom));
        triangles.push_back(triangle);
    }
    // These are the smallest and largest y over the body and the triangles. One gradient across
    // that whole span lets the colours run on from spike to body without a step.
    int lowest = std::min(R.top(), R.top() + R.height());
    int highest = std::max(R.top(), R.top() + R.height());
    for (const QPolygon& t : triangles)
        for (const QPoint& p : t) {
            lowest = std::min(lowest, p.y());
            highest = std::max(highest, p.y());
        }
    QLinearGradient gradient(0, lowest, 0, highest);
    gradient.setColorAt(0, platform::toQColor(GetFillColor1()));
    gradient.setColorAt(1, platform::toQColor(GetFillColor2()));
    gradient.setSpread(QGradient::RepeatSpread);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // This body goes first, since all that stays visible of it is the rim left by the later
    // layers.
    painter.setBrush(platform::toQColor(GetLineColor()));
    painter.drawPath(RoundedBody(R, d));
    painter.setPen(QPen(platform::toQColor(GetLineColor()), lw));
    painter.setBrush(gradient);
    for (const QPolygon& t : triangles)
        painter.drawPolygon(t);
    // Drawn last, the inner body hides the triangles' bases and the pen line along them, so each
    // spike opens into the body. The gradient brush is still set; only the pen is turned off.
    const QRect inner = R.adjusted(lw, lw, -lw, -lw);
    const int32_t d2 = int32_t(std::trunc(0.4 * std::min(inner.width(), inner.height())));
    painter.setPen(Qt::NoPen);
    painter.drawPath(RoundedBody(inner, d2));
    painter.restore();
}

void CRoundedCalloutOutline::DrawTracking(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    int half1 = 0;
    int half2 = 0;
    NotchHalves(half1, half2);
    // Without a notch the true round shape can be shown. A 200 by 100 box at zoom 1.5 has d 40 and
    // corner 60, which is a radius of 30.
    if (half1 == 0 && half2 == 0) {
        const int32_t d = int32_t(std::trunc(0.4 * std::min(m_rect.right - m_rect.left, m_rect.bottom - m_rect.top)));
        const int corner = int(std::trunc(d * zoom));
        painter.drawRoundedRect(Scaled(m_rect, dx, dy, zoom), corner / 2.0, corner / 2.0);
        return;
    }
    // The base class is named explicitly, because a virtual Draw would return here for as long as
    // tracking lasts.
    COutline::Draw(painter, dx, dy, zoom);
}

std::unique_ptr<COutline> CRoundedCalloutOutline::Clone() const
{
    auto copy = std::make_unique<CRoundedCalloutOutline>();
    CloneCalloutInto(*copy);
    return copy;
}
