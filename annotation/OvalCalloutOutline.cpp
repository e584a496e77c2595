/*
 * Shapes, hit-tests and paints an ellipse with up to two pointed tips. The box and the two tip
 * points are the source data; OnResized derives six segments from them through BuildTip, and
 * hit-testing and drawing read those segments back. Code that changes the box or a tip therefore
 * has to run OnResized afterwards, as DragBy does on all its paths.
 */
#include "annotation/OvalCalloutOutline.h"

#include "annotation/HitCodes.h"
#include "annotation/OutlineGeometry.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;

QV_IMPLEMENT_SERIAL(COvalCalloutOutline, CCalloutOutline, 1)

namespace {

// A base point back in document pixels, half a pixel toward the centre.
int32_t TowardCentre(double centre, double offset)
{
    // Around centre 50, an offset of 10.2 gives 59.7 and so 59, while -10.2 gives 40.3 and so 40.
    const double v = centre + offset;
    return int32_t(std::trunc(offset > 0 ? v - 0.5 : offset < 0 ? v + 0.5 : v));
}

}  // namespace

void COvalCalloutOutline::SetRect(const Rect& rect)
{
    CCalloutOutline::SetRect(rect);
    // BuildTip overwrites segments in place, so the six slots must exist before OnResized can do
    // its work. They hold default segments until then.
    for (int32_t i = 0; i < kSegmentCount; ++i)
        AddSegment(CSegment());
    SetDefaultTips();
}

void COvalCalloutOutline::SetDefaultTips()
{
    const int32_t w = m_rect.right - m_rect.left;
    const int32_t h = m_rect.bottom - m_rect.top;
    // A 100 x 60 box at the origin gets its first tip at (20, 90), below the box, and its second
    // at (50, 54), inside the ellipse, where it stays hidden until dragged out.
    m_tip1 = {m_rect.left + int32_t(std::trunc(0.4 * (w >> 1))), m_rect.bottom + int32_t(std::trunc(h * 0.5))};
    m_tip2 = {m_rect.left + (w >> 1), m_rect.bottom - int32_t(std::trunc(h * 0.1))};
}

void COvalCalloutOutline::OnCreationDrag()
{
    OnResized();
}

int COvalCalloutOutline::OnResized()
{
    // BuildTip indexes up to segment 5, and GetSegment throws for an index that is not there.
    if (GetSegmentCount() < kSegmentCount)
        return 0;
    BuildTip(0, m_tip1);
    BuildTip(1, m_tip2);
    return 0;
}

// Fills slots 3k to 3k + 2 for tip k. The sums run relative to the centre with y pointing up, so y
// is negated on the way in and again on the way back to document coordinates.
void COvalCalloutOutline::BuildTip(int k, Point tip)
{
    const int32_t w = m_rect.right - m_rect.left;
    const int32_t h = m_rect.bottom - m_rect.top;
    const double a = w >> 1;
    const double b = h >> 1;
    const double cx = m_rect.left + a;
    const double cy = m_rect.top + b;
    CSegment& chord = GetSegment(3 * k);
    CSegment& rays = GetSegment(3 * k + 1);
    CSegment& outer = GetSegment(3 * k + 2);
    const double px = double(tip.x) - cx;
    const double py = cy - double(tip.y);
    const double s = std::sqrt(a * a * py * py + b * b * px * px);
    // A flat ellipse, or a tip at the centre, has no direction to point in.
    if (a == 0 || b == 0 || s == 0) {
        const auto x = int32_t(std::trunc(cx));
        const auto y = int32_t(std::trunc(cy));
        chord = CSegment(x, y, x, y);
        rays = CSegment(x, y, x, y);
        return;
    }
    // (u, v) is where the line from the centre to the tip crosses the ellipse. With a = 50, b = 30
    // and a tip 60 below the centre, s = 3000, which gives (0, -30), the lowest point.
    const double u = a * b * px / s;
    const double v = a * b * py / s;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const double e = 0.08 * w;
    // The base reaches 8% of the width to both sides of u if that stays on the ellipse, otherwise
    // 8% of the height above and below v. For a = 50 and e = 8, u = 0 gives x = 8 and -8, but u =
    // 45 would reach 53, so the base is spread vertically there.
    if (-a <= u - e && u + e <= a) {
        const double sign = v >= 0 ? 1 : -1;
        x1 = u + e;
        x2 = u - e;
        y1 = sign * (b / a) * std::sqrt(std::max(0.0, a * a - x1 * x1));
        y2 = sign * (b / a) * std::sqrt(std::max(0.0, a * a - x2 * x2));
    } else {
        const double f = 0.08 * h;
        const double sign = u >= 0 ? 1 : -1;
        y1 = v - f;
        y2 = v + f;
        x1 = sign * (a / b) * std::sqrt(std::max(0.0, b * b - y1 * y1));
        x2 = sign * (a / b) * std::sqrt(std::max(0.0, b * b - y2 * y2));
    }
    // Clockwise on the screen: from the first point to the second the
    // cross product (y downward) is positive.
    if (x1 * -y2 - -y1 * x2 < 0) {
        // With a = 50 and b = 30, a tip straight above yields about (8, 29.6) and (-8, 29.6); the
        // product is about -474, so the points trade places. A tip straight below yields the
        // positive value and keeps its order.
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const Point start{TowardCentre(cx, x1), TowardCentre(cy, -y1)};
    const Point end{TowardCentre(cx, x2), TowardCentre(cy, -y2)};
    chord = CSegment(start.x, start.y, end.x, end.y);
    const auto [rx1, ry1] = RayBoxIntersection(a, b, x1, y1);
    const auto [rx2, ry2] = RayBoxIntersection(a, b, x2, y2);
    rays = CSegment(int32_t(std::trunc(cx + rx1)), int32_t(std::trunc(cy - ry1)), int32_t(std::trunc(cx + rx2)),
                    int32_t(std::trunc(cy - ry2)));
    const auto inside = [&](Point p) {
        // The inner max keeps the upper bound from falling below the lower one in a box less than
        // 2 pixels high, since std::clamp is undefined for reversed bounds.
        p.y = std::clamp(p.y, m_rect.top + 1, std::max(m_rect.top + 1, m_rect.bottom - 1));
        return p;
    };
    // Going on past the chord puts the base of the drawn triangle further under the ellipse, whose
    // fill Draw paints last.
    const Point outerStart = inside(ExtendSegmentEnd(tip.x, tip.y, start.x, start.y));
    const Point outerEnd = inside(ExtendSegmentEnd(tip.x, tip.y, end.x, end.y));
    outer = CSegment(outerStart.x, outerStart.y, outerEnd.x, outerEnd.y);
}

void COvalCalloutOutline::Offset(int32_t dx, int32_t dy)
{
    // Shifts the box alone. The tip points and the derived segments keep their old place until the
    // caller deals with them, which DragBy does with OnMoved and OnResized.
    m_rect.offset(dx, dy);
}

bool COvalCalloutOutline::IsTipDrawn(Point tip) const
{
    return HitTestEllipse(tip, m_rect) == HitNothing;
}

int COvalCalloutOutline::HitTest(Point pt, bool selected) const
{
    // Handles are tried first because they can lie on top of the ellipse or a tip, and would
    // otherwise be answered as part of the body.
    if (selected)
        if (const int handle = HitTestHandles(pt))
            return handle;
    if (const int ellipse = HitTestEllipse(pt, m_rect))
        return ellipse;
    if (GetSegmentCount() < kSegmentCount)
        return HitNothing;
    // Segments 0 and 3 are the chords of the first and second tip; with the tip point, each makes
    // the triangle to test.
    const CSegment& s0 = GetSegment(0);
    const CSegment& s3 = GetSegment(3);
    if (PointInTriangle({s0.x1, s0.y1}, m_tip1, {s0.x2, s0.y2}, pt) ||
        PointInTriangle({s3.x1, s3.y1}, m_tip2, {s3.x2, s3.y2}, pt))
        return HitMove;
    return HitNothing;
}

void COvalCalloutOutline::DragBy(int32_t& dx, int32_t& dy, int hitCode)
{
    if (hitCode == HitMove) {
        Offset(dx, dy);
        OnMoved(dx, dy, hitCode);
    } else if (hitCode == HitCreate) {
        ResizeBy(dx, dy);
        // During creation the default tips are recomputed from the new box at each step, so they
        // keep their proportions as it grows.
        SetDefaultTips();
    } else if (hitCode >= HitVertex && hitCode <= HitVertex + 3) {
        OnMoved(dx, dy, hitCode);
    } else {
        ResizeBy(dx, dy);
    }
    OnResized();
}

Rect COvalCalloutOutline::GetInnerRect() const
{
    const double a = (m_rect.right - m_rect.left) >> 1;
    const double b = (m_rect.bottom - m_rect.top) >> 1;
    // Half the width of the inscribed rectangle is a divided by the square root of 2, and g is the
    // ellipse's height at that x. A 100 x 60 box at the origin gives d = 35.36 and g = 21.21,
    // hence the rectangle (15, 9, 85, 51).
    const double d = a / 1.4142;
    const double g = a == 0 ? 0 : std::sqrt(std::max(0.0, a * a - d * d)) * b / a;
    const auto left = int32_t(std::trunc(m_rect.left + a - d + 0.5));
    const auto top = int32_t(std::trunc(m_rect.top + b - g + 0.5));
    return {left, top, left + int32_t(std::trunc(2 * d)), top + int32_t(std::trunc(2 * g))};
}

void COvalCalloutOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    const QRect R = Rect{ToDevice(dx, m_rect.left, zoom), ToDevice(dy, m_rect.top, zoom),
                         ToDevice(dx, m_rect.right, zoom), ToDevice(dy, m_rect.bottom, zoom)}
                        .toQRect();
    const auto device = [&](int32_t x, int32_t y) { return QPoint(ToDevice(dx, x, zoom), ToDevice(dy, y, zoom)); };
    std::vector<QPolygon> triangles;
    if (GetSegmentCount() >= kSegmentCount)
        for (int k = 0; k < 2; ++k) {
            const Point tip = k == 0 ? m_tip1 : m_tip2;
            if (!IsTipDrawn(tip))
                continue;
            // Tracking uses the chord itself, as no fill will cover a deeper base; normal drawing
            // uses the extended one. The tip goes in the middle, so the open polyline leaves the
            // base side undrawn and t[1] below is the tip.
            const CSegment& base = GetSegment(3 * k + (IsTracking() ? 0 : 2));
            triangles.push_back(QPolygon({device(base.x1, base.y1), device(tip.x, tip.y), device(base.x2, base.y2)}));
        }
    if (IsTracking()) {
        painter.drawEllipse(R);
        for (const QPolygon& t : triangles)
            painter.drawPolyline(t);
        return;
    }
    // The gradient runs over the ellipse and the drawn tips together, so colours match where they
    // meet. Device y grows downward, so the smallest value is the top edge.
    int lowest = R.top();
    int highest = R.top() + R.height();
    for (const QPolygon& t : triangles) {
        lowest = std::min(lowest, t[1].y());
        highest = std::max(highest, t[1].y());
    }
    QLinearGradient gradient(0, lowest, 0, highest);
    gradient.setColorAt(0, platform::toQColor(GetFillColor1()));
    gradient.setColorAt(1, platform::toQColor(GetFillColor2()));
    gradient.setSpread(QGradient::RepeatSpread);
    // Moves the pen's centre line outward: for width 4 the ellipse grows by 2, and the stroke
    // covers the 4 pixels outside R.
    const int32_t grow = GetLineWidth() / 2;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen pen(platform::toQColor(GetLineColor()), GetLineWidth());
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(R.adjusted(-grow, -grow, grow, grow));
    painter.setBrush(gradient);
    for (const QPolygon& t : triangles)
        painter.drawPolygon(t);
    // This pass must come last: filling the ellipse without a pen hides the triangles' base edges
    // and joins the tips to the body.
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(R);
    painter.restore();
}

std::unique_ptr<COutline> COvalCalloutOutline::Clone() const
{
    auto copy = std::make_unique<COvalCalloutOutline>();
    CloneCalloutInto(*copy);
    return copy;
}
