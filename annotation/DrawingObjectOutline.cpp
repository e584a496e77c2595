/*
 * Keeps the box, the resize modes and the line-end style of a vector outline, and turns hit codes
 * into changes of the box. A resize starts with BeginResize, which sets one mode per axis from the
 * handle's code. DragBy then picks a move, a resize or a vertex drag by the code, and ResizeBy
 * reads the modes and may flip them on the way. Steps travel by reference, so an override can hand
 * a changed step back to the caller. Shapes plug in through virtual methods such as MoveEdges,
 * DragPoint and HitTestShape.
 */
#include "annotation/DrawingObjectOutline.h"

#include "annotation/HitCodes.h"
#include "annotation/LineEnds.h"
#include "platform/framework/Archive.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

QV_IMPLEMENT_SERIAL(CDrawingObjectOutline, COutline, 1)

namespace {

constexpr int32_t kVertexReach = 6;

}  // namespace

void CDrawingObjectOutline::Serialize(platform::Archive& ar)
{
    COutline::Serialize(ar);
    if (ar.IsStoring()) {
        // Loading reads the three fields in this same order, after the base fields. A field added
        // to one branch needs the same place in the other, or the reads after it go wrong.
        ar.writeI32(m_horizontalMode);
        ar.writeI32(m_verticalMode);
        ar.writeI32(m_lineEndStyle);
        return;
    }
    m_horizontalMode = ar.readI32();
    m_verticalMode = ar.readI32();
    m_lineEndStyle = ar.readI32();
}

void CDrawingObjectOutline::Offset(int32_t dx, int32_t dy)
{
    m_rect.offset(dx, dy);
    COutline::Offset(dx, dy);
}

void CDrawingObjectOutline::BeginResize(int hitCode)
{
    // ResizeNear moves the left or top edge, ResizeFar the right or bottom one. A new object is
    // pulled out by its bottom right corner, so HitCreate shares that corner's modes. A code not
    // listed here leaves the modes of the previous resize in place.
    switch (hitCode) {
    case HitTopLeft:
        m_horizontalMode = ResizeNear;
        m_verticalMode = ResizeNear;
        break;
    case HitTop:
        m_horizontalMode = ResizeNone;
        m_verticalMode = ResizeNear;
        break;
    case HitTopRight:
        m_horizontalMode = ResizeFar;
        m_verticalMode = ResizeNear;
        break;
    case HitRight:
        m_horizontalMode = ResizeFar;
        m_verticalMode = ResizeNone;
        break;
    case HitBottomRight:
    case HitCreate:
        m_horizontalMode = ResizeFar;
        m_verticalMode = ResizeFar;
        break;
    case HitBottom:
        m_horizontalMode = ResizeNone;
        m_verticalMode = ResizeFar;
        break;
    case HitBottomLeft:
        m_horizontalMode = ResizeNear;
        m_verticalMode = ResizeFar;
        break;
    case HitLeft:
        m_horizontalMode = ResizeNear;
        m_verticalMode = ResizeNone;
        break;
    default:
        break;
    }
}

int CDrawingObjectOutline::HitTestHandles(platform::Point pt) const
{
    std::vector<platform::Point> points;
    GetPoints(points);
    // The reach is a square with its limits included: a vertex at (100, 50) is hit from 94 to 106
    // across and from 44 to 56 down. The first match wins, and its index goes into the code, so
    // the third point gives HitVertex + 2.
    for (size_t i = 0; i < points.size(); ++i)
        if (std::abs(pt.x - points[i].x) <= kVertexReach && std::abs(pt.y - points[i].y) <= kVertexReach)
            return HitVertex + int(i);
    const platform::Rect r = GetRect();
    for (int handle = HitTopLeft; handle <= kResizeHandleCount; ++handle)
        if (HandleRect(handle, r, 1.0f).contains(pt))
            return handle;
    return HitNothing;
}

int CDrawingObjectOutline::HitTest(platform::Point pt, bool selected) const
{
    // The order decides what a click means where areas overlap: handles of a selected outline
    // first, then the box, and the shape itself only when the box reports nothing.
    if (selected)
        if (const int handle = HitTestHandles(pt))
            return handle;
    if (const int box = HitTestBox(pt, GetRect(), selected))
        return box;
    return HitTestShape(pt);
}

bool CDrawingObjectOutline::Differs(const COutline& other) const
{
    const auto* drawing = dynamic_cast<const CDrawingObjectOutline*>(&other);
    if (!drawing || drawing->m_horizontalMode != m_horizontalMode || drawing->m_verticalMode != m_verticalMode ||
        drawing->m_lineEndStyle != m_lineEndStyle)
        return true;
    return COutline::Differs(other);
}

platform::Rect CDrawingObjectOutline::GetBounds(bool withDecorations) const
{
    platform::Rect bounds = COutline::GetBounds(withDecorations);
    if (!withDecorations)
        return bounds;
    std::vector<platform::Point> points;
    GetPoints(points);
    for (const platform::Point& p : points) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        // The edge goes one past the point: with right at 100, a point at x 120 moves it to 121.
        if (bounds.right < p.x)
            bounds.right = p.x + 1;
        if (bounds.bottom < p.y)
            bounds.bottom = p.y + 1;
    }
    // The line ends sit on the first and last segments, which may be the same one. The check also
    // keeps the indexes valid when there are no segments.
    if (GetSegmentCount() > 0)
        UniteLineEnds(bounds, GetSegment(0), GetSegment(GetSegmentCount() - 1), m_lineEndStyle, GetLineWidth());
    return bounds;
}

void CDrawingObjectOutline::CopyFrom(const COutline& other)
{
    if (const auto* drawing = dynamic_cast<const CDrawingObjectOutline*>(&other)) {
        m_horizontalMode = drawing->m_horizontalMode;
        m_verticalMode = drawing->m_verticalMode;
        m_lineEndStyle = drawing->m_lineEndStyle;
    }
    // An outline of another class still hands over its base fields; the modes and the line-end
    // style then stay as they were.
    COutline::CopyFrom(other);
}

void CDrawingObjectOutline::SetRect(const platform::Rect& rect)
{
    RemoveAllSegments();
    m_rect = rect;
}

void CDrawingObjectOutline::DragBy(int32_t& dx, int32_t& dy, int hitCode)
{
    if (hitCode == HitMove) {
        Offset(dx, dy);
        OnMoved(dx, dy, hitCode);
    } else if (hitCode == HitCreate) {
        // Creation uses the same resize as a handle but reports to OnCreationDrag in place of
        // OnResized, so a shape can treat the two differently.
        ResizeBy(dx, dy);
        OnCreationDrag();
    } else if (hitCode >= HitVertex && hitCode <= HitVertex + 3) {
        DragPoint(dx, dy, hitCode);
    } else {
        ResizeBy(dx, dy);
        OnResized();
    }
}

std::unique_ptr<COutline> CDrawingObjectOutline::Clone() const
{
    auto copy = std::make_unique<CDrawingObjectOutline>();
    CloneInto(*copy);
    return copy;
}

void CDrawingObjectOutline::CloneInto(CDrawingObjectOutline& target) const
{
    // The qualified name calls the base copy directly and bypasses any CopyFrom that the target's
    // class overrides.
    target.COutline::CopyFrom(*this);
    target.m_horizontalMode = m_horizontalMode;
    target.m_verticalMode = m_verticalMode;
    target.m_lineEndStyle = m_lineEndStyle;
}

platform::Rect CDrawingObjectOutline::GetInnerRect() const
{
    platform::Rect inner = m_rect;
    inner.inflate(-GetLineWidth(), -GetLineWidth());
    return inner;
}

void CDrawingObjectOutline::UnionPoints(platform::Rect& r) const
{
    std::vector<platform::Point> points;
    GetPoints(points);
    for (const platform::Point& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
}

void CDrawingObjectOutline::ResizeBy(int32_t& dx, int32_t& dy)
{
    // An edge that lands exactly on the opposite one does not flip; only crossing it does. With
    // left 10 and right 30, a far step of -25 would put right at 5. The swap makes left 30 and
    // right 10, the mode becomes near, and MoveEdges takes left to 5, so the box runs from 5 to
    // 10.
    if ((m_horizontalMode == ResizeFar && m_rect.right + dx < m_rect.left) ||
        (m_horizontalMode == ResizeNear && m_rect.left + dx > m_rect.right)) {
        std::swap(m_rect.left, m_rect.right);
        m_horizontalMode = m_horizontalMode == ResizeFar ? ResizeNear : ResizeFar;
    }
    if ((m_verticalMode == ResizeFar && m_rect.bottom + dy < m_rect.top) ||
        (m_verticalMode == ResizeNear && m_rect.top + dy > m_rect.bottom)) {
        std::swap(m_rect.top, m_rect.bottom);
        m_verticalMode = m_verticalMode == ResizeFar ? ResizeNear : ResizeFar;
    }
    // Called after both axes have settled their flips, so an override of MoveEdges reads the modes
    // that apply to this step.
    MoveEdges(dx, dy);
}

void CDrawingObjectOutline::MoveEdges(int32_t& dx, int32_t& dy)
{
    if (m_horizontalMode == ResizeFar)
        m_rect.right += dx;
    else if (m_horizontalMode == ResizeNear)
        m_rect.left += dx;
    if (m_verticalMode == ResizeFar)
        m_rect.bottom += dy;
    else if (m_verticalMode == ResizeNear)
        m_rect.top += dy;
}
