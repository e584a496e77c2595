/*
 * Turns a dragged-out box and two tips into a cloud callout and draws, hit-tests and resizes it.
 * Layout runs in one direction: the box gives the puffs, neighbouring puffs give the ends of their
 * border arcs, and the puff bounds together with the tips give the bubbles, so a change must redo
 * the later stages in that order. The segment list is the shared state: the layout methods write
 * it, while bounds, hit testing and drawing only read it. Without exactly 28 segments, layout and
 * drawing do nothing and the bounds fall back on the box or the base class.
 */
#include "annotation/CloudCalloutOutline.h"

#include "annotation/HitCodes.h"
#include "annotation/OutlineGeometry.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using platform::Point;
using platform::Rect;

QV_IMPLEMENT_SERIAL(CCloudCalloutOutline, CCalloutOutline, 1)

namespace {

int32_t Trunc(double v)
{
    return int32_t(std::trunc(v));
}

// Adds a half and then cuts toward zero, so 2.5 gives 3 but -2.6 gives -2. BubblesFor passes
// negative values when a tip lies left of or above the centre.
int32_t Rnd(double v)
{
    return Trunc(v + 0.5);
}

// A computed coordinate as a pixel; the segments are stored, so whatever
// the arithmetic gave must be a finite integer.
int32_t ToPixel(double v)
{
    // std::clamp does not remove a NaN, and converting a NaN or an out-of-range double to an
    // integer is undefined, so both are dealt with before the cast.
    if (!std::isfinite(v))
        return 0;
    return int32_t(std::clamp(std::trunc(v), double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

// Centre and half sizes of each puff as fractions of the inner rectangle:
// cx = x0 or x1 plus a part of w, cy likewise, rx and ry parts of w and h.
struct PuffSpec {
    bool right;  // centre from x1 instead of x0
    double cxPart;
    bool bottom;  // centre from y1 instead of y0
    double cyPart;
    double rxPart;
    double ryPart;
};

// The puffs run clockwise on screen from the top left corner. kJunctions and LayoutPuffs rely on
// this order, since puffs next to each other in the table are neighbours along the border.
constexpr PuffSpec kPuffs[CCloudCalloutOutline::kPuffCount] = {
    {false, 0, false, 0, 0.3, 0.2},     {false, 0.35, false, 0, 0.2, 0.3}, {false, 0.7, false, 0, 0.28, 0.36},
    {true, 0, false, 0, 0.42, 0.22},    {true, 0, false, 0.32, 0.5, 0.26}, {true, 0, false, 0.68, 0.6, 0.3},
    {true, 0, true, 0, 0.36, 0.24},     {false, 0.5, true, 0, 0.32, 0.28}, {false, 0, true, 0, 0.38, 0.22},
    {false, 0, false, 0.75, 0.35, 0.2}, {false, 0, false, 0.4, 0.5, 0.28},
};

// Which way a junction point slides along the centre line.
enum Slide { Back = -1, Stay = 0, On = 1 };

// Both puffs of a rule have their centres on one horizontal or vertical line, which lets
// ComputeJunction work in a single dimension. In each rule of the table one side slides by f of
// its half length, either A on toward B or B back toward A, so that puff's border runs a little
// way into its neighbour.
struct JunctionRule {
    bool column;  // centres on a vertical line; A below B
    int a;        // puff A: left of B in a row, below B in a column
    int b;
    bool negative;  // lower side of a row, left side of a column
    double f;
    Slide slideA;
    Slide slideB;
};

// Junction k joins puff k and puff k + 1 (puff 10 and puff 0 for the last).
constexpr JunctionRule kJunctions[CCloudCalloutOutline::kPuffCount] = {
    {false, 0, 1, false, 0.26, On, Stay}, {false, 1, 2, false, 0.1, Stay, Back}, {false, 2, 3, false, 0.14, On, Stay},
    {true, 4, 3, false, 0.2, Stay, Back}, {true, 5, 4, false, 0.2, Stay, Back},  {true, 6, 5, false, 0.58, On, Stay},
    {false, 7, 6, true, 0.14, On, Stay},  {false, 8, 7, true, 0.16, Stay, Back}, {true, 8, 9, true, 0.1, On, Stay},
    {true, 9, 10, true, 0.1, Stay, Back}, {true, 10, 0, true, 0.05, On, Stay},
};

// Height of an ellipse of half sizes (a, b) at x from its centre; b for a
// flat one.
double EllipseHeight(double a, double b, double x)
{
    // The max keeps the root real when x lies beyond the ellipse; the height there is 0.
    return a == 0 ? b : b * std::sqrt(std::max(0.0, a * a - x * x)) / a;
}

// Where the ellipse of half sizes (a, b) and the one (c, d) whose centre
// lies dist further along meet, measured along from the first centre.
double MeetingPoint(double a, double b, double c, double d, double dist)
{
    // Setting the squared heights of both ellipses equal gives p * x * x - q * x + s = 0.
    const double p = a * a * d * d - b * b * c * c;
    const double q = 2 * dist * a * a * d * d;
    const double s = a * a * d * d * dist * dist + a * a * c * c * b * b - a * a * c * c * d * d;
    // Ellipses of equal proportions leave a linear equation. Two circles of radius 5 whose centres
    // are 6 apart give q = 7500 and s = 22500, so they meet at 3.
    if (p == 0)
        return q == 0 ? dist / 2 : s / q;
    const double disc = q * q - 4 * p * s;
    // Puffs that do not meet (only very narrow boxes make them): the point
    // that divides the centre line in the ratio of the half lengths.
    if (disc < 0)
        return a + c == 0 ? 0 : std::min(a, dist * a / (a + c));
    // The ellipses can have two solutions, of which one within the first ellipse is wanted. With a
    // = 10, b = c = d = 5 and dist = 10 the first root is 20, beyond a, so the other one, about
    // 6.67, is taken.
    const double x = (q + std::sqrt(disc)) / (2 * p);
    return x >= -a && x <= a ? x : (q - std::sqrt(disc)) / (2 * p);
}

// A point pushed from its ellipse's centre to the edge of the ellipse's box.
std::pair<double, double> ToBoxEdge(double halfAlong, double halfAcross, double along, double across)
{
    // The push goes along the ray from the centre, so both coordinates grow by the same factor and
    // the angle Draw works out from them stays the same. Points on an axis are answered here
    // without a ray intersection.
    if (across == 0)
        return {along >= 0 ? halfAlong : -halfAlong, 0};
    if (along == 0)
        return {0, across >= 0 ? halfAcross : -halfAcross};
    return RayBoxIntersection(halfAlong, halfAcross, along, across);
}

// One meeting place seen from each puff. The two points usually differ, because one may have slid
// and each is pushed out to its own puff's rectangle.
struct Junction {
    Point onA;
    Point onB;
};

// Works in axes where "along" points from A to B and "across" points up for a row and right for a
// column; document coordinates come back only in the return statements.
Junction ComputeJunction(const JunctionRule& rule, const Rect& A, const Rect& B)
{
    // Half sizes along the centre line and across it.
    const double aW = (A.right - A.left) >> 1, aH = (A.bottom - A.top) >> 1;
    const double bW = (B.right - B.left) >> 1, bH = (B.bottom - B.top) >> 1;
    const double a = rule.column ? aH : aW, b = rule.column ? aW : aH;
    const double c = rule.column ? bH : bW, d = rule.column ? bW : bH;
    const double ax = A.left + aW, ay = A.top + aH;
    const double dist = rule.column ? std::abs(ay - (B.top + bH)) : std::abs(B.left + bW - ax);
    const double sign = rule.negative ? -1 : 1;

    const double x = MeetingPoint(a, b, c, d, dist);
    const double y = sign * EllipseHeight(a, b, x);
    double alongA = x, acrossA = y;
    // For two circles of radius 5 with centres 6 apart, x is 3 and y is 4. Sliding A on with f =
    // 0.2 moves it to 4, where the height is 3. The clamp keeps the point on the ellipse.
    if (rule.slideA != Stay) {
        alongA = std::clamp(x + double(rule.slideA) * rule.f * a, -a, a);
        acrossA = sign * EllipseHeight(a, b, alongA);
    }
    // The same point measured from B's centre. The height carries over unchanged because both
    // centres lie on one line.
    double alongB = x - dist, acrossB = y;
    if (rule.slideB != Stay) {
        alongB = std::clamp(alongB + double(rule.slideB) * rule.f * c, -c, c);
        acrossB = sign * EllipseHeight(c, d, alongB);
    }
    const auto [ua, va] = ToBoxEdge(a, b, alongA, acrossA);
    const auto [ub, vb] = ToBoxEdge(c, d, alongB, acrossB);
    // In a column "along" runs upward while y grows downward, hence the subtractions; B's centre
    // lies dist above A's.
    if (rule.column)
        return {{ToPixel(ax + va + 0.5), ToPixel(ay - ua + 0.5)},
                {ToPixel(ax + vb + 0.5), ToPixel(ay - dist - ub + 0.5)}};
    return {{ToPixel(ax + ua + 0.5), ToPixel(ay - va + 0.5)}, {ToPixel(ax + dist + ub + 0.5), ToPixel(ay - vb + 0.5)}};
}

bool IsEmptyBubble(const Rect& r)
{
    // Four zeros mark a missing trail. A bubble that has merely shrunk to nothing still holds its
    // position and is not taken for a missing one unless it lies at the origin.
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

QRect Scaled(const Rect& r, int32_t dx, int32_t dy, float zoom)
{
    return Rect{ToDevice(dx, r.left, zoom), ToDevice(dy, r.top, zoom), ToDevice(dx, r.right, zoom),
                ToDevice(dy, r.bottom, zoom)}
        .toQRect();
}

}  // namespace

std::array<Rect, 3> CCloudCalloutOutline::BubblesFor(const Rect& p, Point tip)
{
    // The right and bottom edges count as outside, so a tip exactly on them gets a trail.
    if (p.left <= tip.x && tip.x < p.right && p.top <= tip.y && tip.y < p.bottom)
        return {};
    // The sum is taken in 64 bits because two large coordinates could overflow 32.
    const int32_t mx = int32_t((int64_t(p.left) + p.right) / 2);
    const int32_t my = int32_t((int64_t(p.top) + p.bottom) / 2);
    const double pw = double(p.right) - p.left;
    const double ph = double(p.bottom) - p.top;
    const double ex = double(tip.x) - mx;
    const double ey = double(tip.y) - my;
    const auto around = [](int32_t x, int32_t y, int32_t hw, int32_t hh) {
        return Rect{x - hw, y - hh, x + hw, y + hh};
    };
    // For bounds of 200 x 100 at the origin and a tip at (300, 50), the centres are at x = 230,
    // 272 and 300, with half sizes 24 x 10, 16 x 6 and 10 x 5. The last bubble is centred on the
    // tip itself.
    return {around(mx + Rnd(0.65 * ex), my + Rnd(0.65 * ey), Rnd(0.12 * pw), Rnd(0.1 * ph)),
            around(mx + Rnd(0.86 * ex), my + Rnd(0.86 * ey), Rnd(0.08 * pw), Rnd(0.06 * ph)),
            around(tip.x, tip.y, Rnd(0.05 * pw), Rnd(0.05 * ph))};
}

void CCloudCalloutOutline::SetRect(const Rect& rect)
{
    CCalloutOutline::SetRect(rect);
    // LayoutPuffs only fills slots that exist and gives up on any other count, so the blank
    // segments have to be added first.
    for (int32_t i = 0; i < kSegmentCount; ++i)
        AddSegment(CSegment());
    // A document without a second tip keeps this one, inside the cloud.
    LayoutPuffs();
    // Must follow LayoutPuffs, because the default tips are placed from GetRect, which reads the
    // puffs.
    SetDefaultTips();
}

int CCloudCalloutOutline::OnResized()
{
    // The puffs go first, since the bubbles start from their bounds. The tips stay where they are.
    LayoutPuffs();
    LayoutBubbles();
    return 0;
}

void CCloudCalloutOutline::LayoutPuffs()
{
    if (GetSegmentCount() != kSegmentCount)
        return;
    const int32_t W = m_rect.right - m_rect.left;
    const int32_t H = m_rect.bottom - m_rect.top;
    // The puffs are centred on or near an inner rectangle, 11 % in from the sides and 7 % from top
    // and bottom. A 200 x 100 box at the origin gives x 22 to 178 and y 7 to 93; puff 0 then has
    // its centre at (22, 7) and half sizes 47 x 17, so it reaches outside the box.
    const int32_t x0 = m_rect.left + Trunc(0.11 * W), x1 = m_rect.right - Trunc(0.11 * W);
    const int32_t y0 = m_rect.top + Trunc(0.07 * H), y1 = m_rect.bottom - Trunc(0.07 * H);
    const double w = double(x1) - x0, h = double(y1) - y0;
    for (int k = 0; k < kPuffCount; ++k) {
        const PuffSpec& s = kPuffs[k];
        const int32_t cx = (s.right ? x1 : x0) + Rnd(s.cxPart * w);
        const int32_t cy = (s.bottom ? y1 : y0) + Rnd(s.cyPart * h);
        const int32_t rx = Rnd(s.rxPart * w), ry = Rnd(s.ryPart * h);
        GetSegment(2 * k) = CSegment(cx - rx, cy - ry, cx + rx, cy + ry);
    }
    Point start[kPuffCount];
    Point end[kPuffCount];
    for (int j = 0; j < kPuffCount; ++j) {
        const JunctionRule& rule = kJunctions[j];
        // Reads the rectangles stored by the loop above, so all puffs must be in place before the
        // first junction is computed.
        const Junction junction = ComputeJunction(rule, PuffRect(rule.a), PuffRect(rule.b));
        // Junction j joins puffs j and j + 1: the first one's arc starts
        // there, the second one's ends there.
        const int next = (j + 1) % kPuffCount;
        // A is chosen by position, not by index, so either puff may be A. Junction 3 has A = 4 and
        // B = 3: puff 3 starts at onB and puff 4 ends at onA.
        start[j] = rule.a == j ? junction.onA : junction.onB;
        end[next] = rule.a == next ? junction.onA : junction.onB;
    }
    for (int k = 0; k < kPuffCount; ++k)
        GetSegment(2 * k + 1) = CSegment(start[k].x, start[k].y, end[k].x, end[k].y);
}

void CCloudCalloutOutline::LayoutBubbles()
{
    if (GetSegmentCount() != kSegmentCount)
        return;
    const Rect bounds = GetRect();
    // The first tip fills segments 22 to 24 and the second 25 to 27. A tip that has moved inside
    // the cloud overwrites its old trail with zeros.
    int index = kFirstBubble;
    for (const Point tip : {m_tip1, m_tip2})
        for (const Rect& bubble : BubblesFor(bounds, tip))
            GetSegment(index++) = CSegment(bubble.left, bubble.top, bubble.right, bubble.bottom);
}

void CCloudCalloutOutline::SetDefaultTips()
{
    const Rect p = GetRect();
    const int32_t hw = (p.right - p.left) >> 1;
    const int32_t ph = p.bottom - p.top;
    // With bounds of 200 x 100 at the origin the tips are (40, 150) and (100, 90): the first lies
    // below the cloud and gets a trail, the second lies inside and gets none.
    m_tip1 = {p.left + Trunc(0.4 * hw), p.bottom + Trunc(0.5 * ph)};
    m_tip2 = {p.left + hw, p.bottom - Trunc(0.1 * ph)};
}

Rect CCloudCalloutOutline::PuffRect(int k) const
{
    // The segment count is not checked here; the methods of this class check it before they ask
    // for a puff.
    const CSegment& s = GetSegment(2 * k);
    return {s.x1, s.y1, s.x2, s.y2};
}

Point CCloudCalloutOutline::ArcStart(int k) const
{
    // The point lies on the edge of the puff's rectangle, not on the ellipse; what counts is its
    // direction from the centre.
    return {GetSegment(2 * k + 1).x1, GetSegment(2 * k + 1).y1};
}

Point CCloudCalloutOutline::ArcEnd(int k) const
{
    return {GetSegment(2 * k + 1).x2, GetSegment(2 * k + 1).y2};
}

Rect CCloudCalloutOutline::BubbleRect(int i) const
{
    const CSegment& s = GetSegment(kFirstBubble + i);
    return {s.x1, s.y1, s.x2, s.y2};
}

Rect CCloudCalloutOutline::PuffBounds() const
{
    Rect bounds = PuffRect(0);
    for (int k = 1; k < kPuffCount; ++k) {
        const Rect r = PuffRect(k);
        bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                  std::max(bounds.bottom, r.bottom)};
    }
    return bounds;
}

Rect CCloudCalloutOutline::GetRect() const
{
    if (GetSegmentCount() != kSegmentCount)
        return m_rect;
    Rect bounds = PuffBounds();
    bounds.inflate(-1, -1);
    return bounds;
}

Rect CCloudCalloutOutline::GetBounds(bool) const
{
    if (GetSegmentCount() != kSegmentCount)
        return COutline::GetBounds(true);
    Rect bounds = PuffBounds();
    for (int i = 0; i < 6; ++i) {
        const Rect b = BubbleRect(i);
        // An absent bubble is all zeros and would stretch the bounds to the origin.
        if (!IsEmptyBubble(b))
            bounds = {std::min(bounds.left, b.left), std::min(bounds.top, b.top), std::max(bounds.right, b.right),
                      std::max(bounds.bottom, b.bottom)};
    }
    // Leaves room for the border, plus a spare pixel: a line width of 10 grows the bounds by 4 +
    // 1.
    const int32_t grow = Rnd(GetLineWidth() * 0.429) + 1;
    bounds.inflate(grow, grow);
    return bounds;
}

int CCloudCalloutOutline::HitTest(Point pt, bool selected) const
{
    // Handles are tried first, as they may lie over the cloud, and the box comes before the puffs
    // that overlap it. Bubbles are not tested.
    if (selected)
        if (const int handle = HitTestHandles(pt))
            return handle;
    if (pt.x >= m_rect.left && pt.x < m_rect.right && pt.y >= m_rect.top && pt.y < m_rect.bottom)
        return HitCentre;
    if (GetSegmentCount() != kSegmentCount)
        return HitNothing;
    for (int k = 0; k < kPuffCount; ++k) {
        const Rect r = PuffRect(k);
        const double a = (r.right - r.left) >> 1;
        const double b = (r.bottom - r.top) >> 1;
        const double x = double(pt.x) - (r.left + a);
        const double y = (r.top + b) - double(pt.y);
        // The box checks are needed because EllipseHeight gives 0 beyond the ends, which would
        // match every point level with the centre, and gives b at any x for a puff of no width.
        if (std::abs(x) <= a && std::abs(y) <= b && std::abs(y) <= EllipseHeight(a, b, x))
            return HitMove;
    }
    return HitNothing;
}

void CCloudCalloutOutline::DragBy(int32_t& dx, int32_t& dy, int hitCode)
{
    // The bubbles are not laid out again here, unlike in the other branches.
    if (hitCode == HitMove) {
        Offset(dx, dy);
        OnMoved(dx, dy, hitCode);
    } else if (hitCode == HitCreate) {
        // While the callout is being created the tips follow the box, so they are reset after the
        // puffs, which they depend on, and before the bubbles, which depend on them.
        ResizeBy(dx, dy);
        LayoutPuffs();
        SetDefaultTips();
        LayoutBubbles();
    } else if (hitCode >= HitVertex && hitCode <= HitVertex + 3) {
        // The puffs do not depend on the tips, so only the trails are laid out again.
        OnMoved(dx, dy, hitCode);
        LayoutBubbles();
    } else {
        ResizeBy(dx, dy);
        OnResized();
    }
}

void CCloudCalloutOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    if (GetSegmentCount() != kSegmentCount)
        return;
    std::vector<QRect> puffs;
    std::vector<QRect> bubbles;
    for (int k = 0; k < kPuffCount; ++k)
        puffs.push_back(Scaled(PuffRect(k), dx, dy, zoom));
    for (int i = 0; i < 6; ++i)
        if (!IsEmptyBubble(BubbleRect(i)))
            bubbles.push_back(Scaled(BubbleRect(i), dx, dy, zoom));

    // While tracking, only outlines are drawn, with the painter's own pen. This is the one place
    // where the stored arcs are used.
    if (IsTracking()) {
        for (int k = 0; k < kPuffCount; ++k) {
            const QRect& r = puffs[size_t(k)];
            const QPointF c = QRectF(r).center();
            const auto angle = [&](Point p) {
                // Dividing by the half sizes turns the ellipse into a circle, which is how Qt
                // measures arc angles. The lower limit of 1 avoids dividing by zero for a flat
                // puff.
                const double x = (ToDevice(dx, p.x, zoom) - c.x()) / std::max(1.0, r.width() / 2.0);
                const double y = (c.y() - ToDevice(dy, p.y, zoom)) / std::max(1.0, r.height() / 2.0);
                return std::atan2(y, x) * 180 / std::numbers::pi;
            };
            const double from = angle(ArcStart(k));
            double span = angle(ArcEnd(k)) - from;
            // The arc runs counter-clockwise over the outer side of the puff, so its span must be
            // positive: from 170 to -170 degrees is -340, which becomes 20.
            while (span <= 0)
                span += 360;
            // Qt takes angles in sixteenths of a degree.
            painter.drawArc(r, int(std::lround(from * 16)), int(std::lround(span * 16)));
        }
        for (const QRect& b : bubbles)
            painter.drawEllipse(b);
        return;
    }

    int lowest = std::numeric_limits<int>::max();
    int highest = std::numeric_limits<int>::min();
    for (const auto* list : {&puffs, &bubbles})
        for (const QRect& r : *list) {
            lowest = std::min(lowest, r.top());
            // QRect::bottom() is one less than top plus height, so the end is computed here.
            highest = std::max(highest, r.top() + r.height());
        }
    // One gradient spans puffs and bubbles together, so the overlapping shapes shade as a single
    // body.
    QLinearGradient gradient(0, lowest, 0, highest);
    gradient.setColorAt(0, platform::toQColor(GetFillColor1()));
    gradient.setColorAt(1, platform::toQColor(GetFillColor2()));
    gradient.setSpread(QGradient::RepeatSpread);
    const QColor line = platform::toQColor(GetLineColor());
    // The line width is used in device pixels and does not grow with the zoom.
    const int J = GetLineWidth();
    const auto shrunk = [J](const QRect& r) {
        return QRect(r.x() + J, r.y() + J, r.width() - 2 * J, r.height() - 2 * J);
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(line);
    // All shapes are drawn in the line colour before any is filled. The smaller fills then cover
    // the borders where puffs overlap, leaving only the outer one; drawing puff by puff would
    // leave lines inside the cloud.
    for (const auto* list : {&puffs, &bubbles})
        for (const QRect& r : *list)
            painter.drawEllipse(r);
    painter.setBrush(gradient);
    for (const auto* list : {&puffs, &bubbles})
        for (const QRect& r : *list)
            painter.drawEllipse(shrunk(r));
    // Fills whatever the puffs leave bare in the middle.
    const QRect box = Scaled(m_rect, dx, dy, zoom);
    painter.drawRect(QRect(box.x(), box.y(), box.width() - 1, box.height() - 1));
    // The gradient brush is still set, so each bubble is filled and outlined again on top, and its
    // ring stays whole where it overlaps the cloud.
    painter.setPen(QPen(line, J));
    for (const QRect& b : bubbles)
        painter.drawEllipse(QRect(b.x(), b.y(), b.width() - 1, b.height() - 1));
    painter.restore();
}

std::unique_ptr<COutline> CCloudCalloutOutline::Clone() const
{
    // The class adds no data members of its own; one added later would have to be copied here as
    // well.
    auto copy = std::make_unique<CCloudCalloutOutline>();
    CloneCalloutInto(*copy);
    return copy;
}
