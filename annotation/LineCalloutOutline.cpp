/*
 * Keeps a text box and the leader that joins its border to a pointer tip consistent while the
 * callout is created, resized, dragged, stored and drawn. The attachment is held as a side and a
 * fraction along it; AttachPoint turns these into a point and RelativePosition does the reverse.
 * SetRect creates the segments and has InitLeader lay them out, OnResized shifts the leader back
 * to its attachment, and DragBy sends vertex drags to DragLeader. The two concrete classes differ
 * in how they lay out and drag the leader. Code that changes the segments must also bring m_tip1
 * up to date.
 */
#include "annotation/LineCalloutOutline.h"

#include "annotation/HitCodes.h"
#include "annotation/OutlineGeometry.h"
#include "platform/framework/Archive.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using platform::Point;
using platform::Rect;

QV_IMPLEMENT_ABSTRACT(CLineCalloutOutline, CCalloutOutline, 1)
QV_IMPLEMENT_SERIAL(CLine1CalloutOutline, CLineCalloutOutline, 1)
QV_IMPLEMENT_SERIAL(CLine2CalloutOutline, CLineCalloutOutline, 1)

namespace {

int32_t Trunc(double v)
{
    return int32_t(std::trunc(v));
}

// rnd of a fraction of a length; a position a file left undefined counts
// as the side's start.
int32_t RoundedPart(int32_t length, float position)
{
    if (!std::isfinite(position))
        return 0;
    // Adding 0.5 before truncating rounds to the nearest unit, so 15 * 0.5 gives 8. The clamp
    // keeps the result within int32_t, since converting a larger double would be undefined.
    return int32_t(std::clamp(std::trunc(double(length) * double(position) + 0.5), -2e9, 2e9));
}

}  // namespace

// The count is only remembered here; the segments themselves are added in SetRect.
CLineCalloutOutline::CLineCalloutOutline(int32_t frameStyle, int32_t segmentCount)
    : m_frameStyle(frameStyle), m_segmentCount(segmentCount)
{
}

void CLineCalloutOutline::Serialize(platform::Archive& ar)
{
    // Calls CDrawingObjectOutline directly, not the immediate base CCalloutOutline, and writes the
    // tip itself. The fields must be read in the order they are written.
    CDrawingObjectOutline::Serialize(ar);
    if (ar.IsStoring()) {
        ar.writeI32(m_tip1.x);
        ar.writeI32(m_tip1.y);
        ar.writeI32(m_frameStyle);
        ar.writeF32(m_relativePosition);
        ar.writeI32(m_side);
        return;
    }
    m_tip1.x = ar.readI32();
    m_tip1.y = ar.readI32();
    m_frameStyle = ar.readI32();
    m_relativePosition = ar.readF32();
    m_side = ar.readI32();
    // The count is not stored as a field of its own but taken from the segments present after the
    // base part is read.
    m_segmentCount = GetSegmentCount();
}

void CLineCalloutOutline::SetRect(const Rect& rect)
{
    CDrawingObjectOutline::SetRect(rect);
    // The segments have to exist before InitLeader, because OnCreationDrag assigns to them by
    // index and does nothing when there are none.
    for (int32_t i = 0; i < m_segmentCount; ++i)
        AddSegment(CSegment());
    InitLeader();
}

int CLineCalloutOutline::OnResized()
{
    ReattachLeader();
    return 0;
}

Point CLineCalloutOutline::AttachPoint(int32_t side, float position) const
{
    const int32_t w = m_rect.right - m_rect.left;
    const int32_t h = m_rect.bottom - m_rect.top;
    // In a box from (100, 50) to (300, 150), SideTop at 0.4 gives (180, 50). SideLeft and any
    // unknown side share the default.
    switch (side) {
    case SideTop:
        return {m_rect.left + RoundedPart(w, position), m_rect.top};
    case SideRight:
        return {m_rect.right, m_rect.top + RoundedPart(h, position)};
    case SideBottom:
        return {m_rect.left + RoundedPart(w, position), m_rect.bottom};
    default:
        return {m_rect.left, m_rect.top + RoundedPart(h, position)};
    }
}

float CLineCalloutOutline::RelativePosition(int32_t side, Point p) const
{
    const bool alongX = side == SideTop || side == SideBottom;
    // Subtracting as doubles avoids integer overflow for extreme coordinates. The result is not
    // limited to 0..1: a point beyond the end of the side gives a value outside that range.
    const double length = alongX ? double(m_rect.right) - m_rect.left : double(m_rect.bottom) - m_rect.top;
    if (length == 0)
        return 0;
    const double offset = alongX ? double(p.x) - m_rect.left : double(p.y) - m_rect.top;
    return float(offset / length);
}

void CLineCalloutOutline::SyncTip()
{
    if (GetSegmentCount() > 0) {
        const CSegment& last = GetSegment(GetSegmentCount() - 1);
        m_tip1 = {last.x1, last.y1};
    }
}

void CLineCalloutOutline::ReattachLeader()
{
    if (GetSegmentCount() == 0)
        return;
    // The stored fraction is applied to the current box and the leader moves by the difference,
    // keeping its shape. If a box grows from 100 to 200 high with its top fixed and the leader on
    // the left side at 0.4, the leader moves down by 40.
    const Point attach = AttachPoint(m_side, m_relativePosition);
    const CSegment& first = GetSegment(0);
    COutline::Offset(attach.x - first.x2, attach.y - first.y2);
    SyncTip();
}

void CLineCalloutOutline::DragBy(int32_t& dx, int32_t& dy, int hitCode)
{
    // Four codes cover the longest leader: three segments have an attach point, two bends and a
    // tip.
    if (hitCode >= HitVertex && hitCode <= HitVertex + 3)
        DragLeader(dx, dy, hitCode);
    else
        CDrawingObjectOutline::DragBy(dx, dy, hitCode);
}

Rect CLineCalloutOutline::GetInnerRect() const
{
    // A 200 by 100 box loses 14 units at the left and right and 6 at the top and bottom. A line
    // width of 2 then takes 2 more from each edge, leaving 168 by 84 for the text.
    const int32_t dx = RoundedPart(m_rect.right - m_rect.left, 0.07f);
    const int32_t dy = RoundedPart(m_rect.bottom - m_rect.top, 0.06f);
    Rect inner{m_rect.left + dx, m_rect.top + dy, m_rect.right - dx, m_rect.bottom - dy};
    inner.inflate(-GetLineWidth(), -GetLineWidth());
    return inner;
}

Rect CLineCalloutOutline::GetBounds(bool) const
{
    // The argument is ignored, and the base is asked for the bounds with decorations in either
    // case.
    return CDrawingObjectOutline::GetBounds(true);
}

int CLineCalloutOutline::HitTestShape(Point pt) const
{
    // Tests the leader only. A hit on it reports a move of the callout, not the drag of a vertex.
    for (int32_t i = 0; i < GetSegmentCount(); ++i) {
        const CSegment& s = GetSegment(i);
        if (PointNearSegment({s.x1, s.y1}, {s.x2, s.y2}, pt))
            return HitMove;
    }
    return HitNothing;
}

void CLineCalloutOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    if (GetSegmentCount() == 0)
        return;
    const int left = Trunc(double(zoom) * m_rect.left + dx);
    const int top = Trunc(double(zoom) * m_rect.top + dy);
    // The extra unit makes right and bottom exclusive edges, as the width and height computed
    // below expect.
    const int right = Trunc(double(zoom) * m_rect.right + dx + 1);
    const int bottom = Trunc(double(zoom) * m_rect.bottom + dy + 1);
    // While tracking, box and leader use the pen and brush already set on the painter, without
    // gradient or frame style.
    if (IsTracking()) {
        painter.drawRect(left, top, right - left, bottom - top);
        DrawLineWithEnds(painter, dx, dy, zoom);
        return;
    }
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, platform::toQColor(GetFillColor1()));
    gradient.setColorAt(1, platform::toQColor(GetFillColor2()));
    gradient.setSpread(QGradient::RepeatSpread);
    const QPen pen(platform::toQColor(GetLineColor()), GetLineWidth());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_frameStyle == FullFrame) {
        painter.setPen(pen);
        painter.setBrush(gradient);
        // QPainter strokes a rectangle one pixel past its width, so the frame is given one less
        // than the fill below. With box edges 10 and 110 at zoom 1 and no offset, the fill is 101
        // wide and the frame 100, and both reach pixel 110.
        painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    } else {
        painter.fillRect(QRect(left, top, right - left, bottom - top), gradient);
    }
    // The single line lies on the side the leader leaves, so it changes sides when a drag changes
    // m_side.
    if (m_frameStyle == SideLine) {
        const auto at = [&](int32_t x, int32_t y) { return QPoint(ToDevice(dx, x, zoom), ToDevice(dy, y, zoom)); };
        const Rect& r = m_rect;
        painter.setPen(pen);
        switch (m_side) {
        case SideTop:
            painter.drawLine(at(r.left, r.top), at(r.right, r.top));
            break;
        case SideRight:
            painter.drawLine(at(r.right, r.top), at(r.right, r.bottom));
            break;
        case SideBottom:
            painter.drawLine(at(r.right, r.bottom), at(r.left, r.bottom));
            break;
        default:
            painter.drawLine(at(r.left, r.top), at(r.left, r.bottom));
            break;
        }
    }
    // Restoring first keeps the frame's pen, brush and antialiasing setting from carrying over
    // into the drawing of the leader.
    painter.restore();
    DrawLineWithEnds(painter, dx, dy, zoom);
}

bool CLineCalloutOutline::Differs(const COutline& other) const
{
    const auto* line = dynamic_cast<const CLineCalloutOutline*>(&other);
    // The position is compared exactly, so even a tiny slide along the side counts as a
    // difference.
    if (!line || line->m_frameStyle != m_frameStyle || line->m_relativePosition != m_relativePosition ||
        line->m_side != m_side)
        return true;
    return CCalloutOutline::Differs(other);
}

void CLineCalloutOutline::CopyFrom(const COutline& other)
{
    if (const auto* line = dynamic_cast<const CLineCalloutOutline*>(&other)) {
        m_frameStyle = line->m_frameStyle;
        m_relativePosition = line->m_relativePosition;
        m_side = line->m_side;
    }
    CCalloutOutline::CopyFrom(other);
}

// The Clone methods build their copy with default constructor arguments and rely on this to
// overwrite frame style and segment count.
void CLineCalloutOutline::CloneLineCalloutInto(CLineCalloutOutline& target) const
{
    CloneCalloutInto(target);
    target.m_segmentCount = m_segmentCount;
    target.m_frameStyle = m_frameStyle;
    target.m_relativePosition = m_relativePosition;
    target.m_side = m_side;
}

// --- One straight leader ------------------------------------------------------

void CLine1CalloutOutline::InitLeader()
{
    // Position 1 on the left side is the bottom left corner, which is where OnCreationDrag ends
    // the segment.
    m_relativePosition = 1.0f;
    OnCreationDrag();
    m_side = SideLeft;
}

void CLine1CalloutOutline::OnCreationDrag()
{
    if (GetSegmentCount() == 0)
        return;
    const int32_t w = m_rect.right - m_rect.left;
    // The tip lies level with the bottom edge, 0.8 of the width to the left. A box from x 100 to
    // 200 with its bottom at 150 puts it at (20, 150).
    m_tip1 = {m_rect.left - Trunc(0.8 * w), m_rect.bottom};
    GetSegment(0) = CSegment(m_tip1.x, m_tip1.y, m_rect.left, m_rect.bottom);
}

void CLine1CalloutOutline::DragLeader(int32_t& dx, int32_t& dy, int)
{
    if (GetSegmentCount() == 0)
        return;
    const Rect& r = m_rect;
    const int64_t x = int64_t(m_tip1.x) + dx;
    const int64_t y = int64_t(m_tip1.y) + dy;
    // A tip strictly inside the box, or diagonally off a corner, has no side it could meet at
    // right angles. Such a step is refused by returning it as zero, and the leader stays as it
    // was. The sums are 64-bit so that adding the step cannot overflow.
    const bool inside = r.left < x && x < r.right && r.top < y && y < r.bottom;
    const bool diagonal = (x < r.left || x > r.right) && (y < r.top || y > r.bottom);
    if (inside || diagonal) {
        dx = 0;
        dy = 0;
        return;
    }
    const Point p{int32_t(x), int32_t(y)};
    m_side = x <= r.left ? SideLeft : y <= r.top ? SideTop : x >= r.right ? SideRight : SideBottom;
    // The attach point takes the tip's coordinate along the side. In a box from (100, 50) to (300,
    // 150), a tip at (180, 20) selects the top side at 0.4 and attaches at (180, 50), giving a
    // vertical leader.
    m_relativePosition = RelativePosition(m_side, p);
    const Point attach = AttachPoint(m_side, m_relativePosition);
    GetSegment(0) = CSegment(p.x, p.y, attach.x, attach.y);
    m_tip1 = p;
}

void CLine1CalloutOutline::GetPoints(std::vector<Point>& points) const
{
    // Only the tip is listed, because the attach point follows from it. The first vertex therefore
    // means the tip here, but the attach point in CLine2CalloutOutline.
    points = {m_tip1};
}

std::unique_ptr<COutline> CLine1CalloutOutline::Clone() const
{
    auto copy = std::make_unique<CLine1CalloutOutline>();
    CloneLineCalloutInto(*copy);
    return copy;
}

// --- A leader of up to three segments -------------------------------------------

void CLine2CalloutOutline::InitLeader()
{
    // Must be set before OnCreationDrag, which reads it to place the attach point.
    m_relativePosition = 0.4f;
    OnCreationDrag();
    m_side = SideLeft;
}

void CLine2CalloutOutline::OnCreationDrag()
{
    const int32_t L = m_rect.left;
    const int32_t T = m_rect.top;
    const int32_t B = m_rect.bottom;
    const int32_t w = m_rect.right - L;
    const int32_t h = B - T;
    const Point a{L, T + Trunc(h * double(m_relativePosition))};
    // These layouts leave from the left side. With three segments, a box at left 300 and top 50,
    // 200 wide and 100 high, attaches at (300, 90), bends at (180, 90) and (180, 120) and puts the
    // tip at (240, 150).
    switch (GetSegmentCount()) {
    case 1:
        GetSegment(0) = CSegment(L - Trunc(0.8 * w), B, a.x, a.y);
        break;
    case 2: {
        const Point c{L - Trunc(0.4 * w), a.y};
        GetSegment(0) = CSegment(c.x, c.y, a.x, a.y);
        GetSegment(1) = CSegment(L - Trunc(0.8 * w), B, c.x, c.y);
        break;
    }
    case 3: {
        const Point c{L - Trunc(0.6 * w), a.y};
        const Point d{c.x, T + Trunc(0.7 * h)};
        GetSegment(0) = CSegment(c.x, c.y, a.x, a.y);
        GetSegment(1) = CSegment(d.x, d.y, c.x, c.y);
        GetSegment(2) = CSegment(L - Trunc(0.3 * w), B, d.x, d.y);
        break;
    }
    default:
        return;
    }
    SyncTip();
}

void CLine2CalloutOutline::DragLeader(int32_t& dx, int32_t& dy, int hitCode)
{
    const int32_t count = GetSegmentCount();
    if (count == 0)
        return;
    // The first vertex is the attach point. It is put back on the border, and the whole leader,
    // bends and tip included, moves along with it.
    if (hitCode == HitVertex) {
        const Rect& r = m_rect;
        const CSegment& first = GetSegment(0);
        const int64_t x = int64_t(first.x2) + dx;
        const int64_t y = int64_t(first.y2) + dy;
        // std::clamp requires ordered limits, so the box must have left <= right and top <=
        // bottom. The narrowing is then lossless, as the result lies between two int32_t values.
        const auto clampX = [&] { return int32_t(std::clamp<int64_t>(x, r.left, r.right)); };
        const auto clampY = [&] { return int32_t(std::clamp<int64_t>(y, r.top, r.bottom)); };
        Point p;
        // The horizontal tests come first, so a point beyond a corner goes to the left or right
        // side.
        if (x < r.left) {
            m_side = SideLeft;
            p = {r.left, clampY()};
        } else if (x > r.right) {
            m_side = SideRight;
            p = {r.right, clampY()};
        } else if (y < r.top) {
            m_side = SideTop;
            p = {clampX(), r.top};
        } else if (y > r.bottom) {
            m_side = SideBottom;
            p = {clampX(), r.bottom};
        } else {
            // A point inside goes to the nearest edge. In a box from (100, 50) to (300, 150),
            // (180, 60) is 10 from the top and 80 from the left, so it lands on the top at (180,
            // 50). Ties between the axes go to left or right, then to right or bottom.
            const int64_t dT = std::abs(y - r.top), dB = std::abs(y - r.bottom);
            const int64_t dL = std::abs(x - r.left), dR = std::abs(x - r.right);
            if (std::min(dT, dB) < std::min(dL, dR)) {
                m_side = dT < dB ? SideTop : SideBottom;
                p = {int32_t(x), m_side == SideTop ? r.top : r.bottom};
            } else {
                m_side = dL < dR ? SideLeft : SideRight;
                p = {m_side == SideLeft ? r.left : r.right, int32_t(y)};
            }
        }
        // The step is recomputed from the snapped point and handed back to the caller. It must be
        // taken before Offset, since first refers to the live segment that is about to move.
        dx = p.x - first.x2;
        dy = p.y - first.y2;
        COutline::Offset(dx, dy);
        m_relativePosition = RelativePosition(m_side, p);
        SyncTip();
        return;
    }
    // The second vertex is the start of segment 0, the third that of segment 1, and so on. Codes
    // beyond the existing segments are ignored.
    const int32_t first = hitCode - (HitVertex + 1);
    if (first < 0 || first >= count)
        return;
    for (int32_t i = first; i < count; ++i) {
        CSegment& s = GetSegment(i);
        s.x1 += dx;
        s.y1 += dy;
        // The dragged segment keeps its inner end and is stretched, while those further out move
        // whole. Dragging the start of segment 1 out of three leaves segment 0 alone and carries
        // the tip along.
        if (i > first) {
            s.x2 += dx;
            s.y2 += dy;
        }
    }
    SyncTip();
}

void CLine2CalloutOutline::GetPoints(std::vector<Point>& points) const
{
    points.clear();
    // The order matches the vertex codes in DragLeader: attach point, bends outward, then the tip.
    // Three segments give four points.
    for (int32_t i = 0; i < GetSegmentCount(); ++i)
        points.push_back({GetSegment(i).x2, GetSegment(i).y2});
    points.push_back(m_tip1);
}

std::unique_ptr<COutline> CLine2CalloutOutline::Clone() const
{
    auto copy = std::make_unique<CLine2CalloutOutline>();
    CloneLineCalloutInto(*copy);
    return copy;
}
