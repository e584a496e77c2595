#include "annotation/LineDrawingOutline.h"

#include "annotation/HitCodes.h"
#include "annotation/LineEnds.h"
#include "annotation/OutlineGeometry.h"

#include <algorithm>
#include <cstdlib>

QV_IMPLEMENT_SERIAL(CLineDrawingOutline, CDrawingObjectOutline, 1)

namespace {

constexpr int32_t kVertexReach = 6;

bool Near(platform::Point a, platform::Point b)
{
    return std::abs(a.x - b.x) <= kVertexReach && std::abs(a.y - b.y) <= kVertexReach;
}

}  // namespace

CLineDrawingOutline::CLineDrawingOutline()
{
    m_rect = {};
}

platform::Point CLineDrawingOutline::Start() const
{
    const CSegment& s = GetSegment(0);
    return {s.x2, s.y2};
}

platform::Point CLineDrawingOutline::End() const
{
    const CSegment& s = GetSegment(0);
    return {s.x1, s.y1};
}

void CLineDrawingOutline::Offset(int32_t dx, int32_t dy)
{
    COutline::Offset(dx, dy);
}

int CLineDrawingOutline::HitTest(platform::Point pt, bool selected) const
{
    if (!IsPlaced())
        return HitNothing;
    if (selected) {
        if (Near(pt, End()))
            return HitVertex;
        if (Near(pt, Start()))
            return HitVertex + 1;
    }
    return PointNearSegment(Start(), End(), pt) ? HitMove : HitNothing;
}

void CLineDrawingOutline::GetPoints(std::vector<platform::Point>& points) const
{
    points.clear();
    if (IsPlaced())
        points = {End(), Start()};
}

platform::Rect CLineDrawingOutline::GetBounds(bool) const
{
    if (!IsPlaced())
        return {};
    const platform::Point a = End();
    const platform::Point b = Start();
    platform::Rect bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
    UniteLineEnds(bounds, GetSegment(0), GetSegment(0), GetLineEndStyle(), GetLineWidth());
    return bounds;
}

void CLineDrawingOutline::SetRect(const platform::Rect& rect)
{
    CDrawingObjectOutline::SetRect({});
    AddSegment(CSegment(rect.left + 1, rect.top + 1, rect.left + 1, rect.top + 1));
}

void CLineDrawingOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    DrawLineWithEnds(painter, dx, dy, zoom);
}

std::unique_ptr<COutline> CLineDrawingOutline::Clone() const
{
    auto copy = std::make_unique<CLineDrawingOutline>();
    CloneInto(*copy);
    return copy;
}

void CLineDrawingOutline::ResizeBy(int32_t& dx, int32_t& dy)
{
    DragPoint(dx, dy, HitVertex);
}

void CLineDrawingOutline::DragPoint(int32_t dx, int32_t dy, int hitCode)
{
    if (!IsPlaced())
        return;
    CSegment& s = GetSegment(0);
    if (hitCode == HitVertex) {
        s.x1 += dx;
        s.y1 += dy;
    } else {
        s.x2 += dx;
        s.y2 += dy;
    }
}
