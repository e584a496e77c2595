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
        ar.writeI32(horizontalMode_);
        ar.writeI32(verticalMode_);
        ar.writeI32(lineEndStyle_);
        return;
    }
    horizontalMode_ = ar.readI32();
    verticalMode_ = ar.readI32();
    lineEndStyle_ = ar.readI32();
}

void CDrawingObjectOutline::Offset(int32_t dx, int32_t dy)
{
    rect_.offset(dx, dy);
    COutline::Offset(dx, dy);
}

void CDrawingObjectOutline::BeginResize(int hitCode)
{
    switch (hitCode) {
    case HitTopLeft:
        horizontalMode_ = ResizeNear;
        verticalMode_ = ResizeNear;
        break;
    case HitTop:
        horizontalMode_ = ResizeNone;
        verticalMode_ = ResizeNear;
        break;
    case HitTopRight:
        horizontalMode_ = ResizeFar;
        verticalMode_ = ResizeNear;
        break;
    case HitRight:
        horizontalMode_ = ResizeFar;
        verticalMode_ = ResizeNone;
        break;
    case HitBottomRight:
    case HitCreate:
        horizontalMode_ = ResizeFar;
        verticalMode_ = ResizeFar;
        break;
    case HitBottom:
        horizontalMode_ = ResizeNone;
        verticalMode_ = ResizeFar;
        break;
    case HitBottomLeft:
        horizontalMode_ = ResizeNear;
        verticalMode_ = ResizeFar;
        break;
    case HitLeft:
        horizontalMode_ = ResizeNear;
        verticalMode_ = ResizeNone;
        break;
    default:
        break;
    }
}

int CDrawingObjectOutline::HitTestHandles(platform::Point pt) const
{
    std::vector<platform::Point> points;
    GetPoints(points);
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
    if (!drawing || drawing->horizontalMode_ != horizontalMode_ || drawing->verticalMode_ != verticalMode_ ||
        drawing->lineEndStyle_ != lineEndStyle_)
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
        if (bounds.right < p.x)
            bounds.right = p.x + 1;
        if (bounds.bottom < p.y)
            bounds.bottom = p.y + 1;
    }
    if (GetSegmentCount() > 0)
        UniteLineEnds(bounds, GetSegment(0), GetSegment(GetSegmentCount() - 1), lineEndStyle_, GetLineWidth());
    return bounds;
}

void CDrawingObjectOutline::CopyFrom(const COutline& other)
{
    if (const auto* drawing = dynamic_cast<const CDrawingObjectOutline*>(&other)) {
        horizontalMode_ = drawing->horizontalMode_;
        verticalMode_ = drawing->verticalMode_;
        lineEndStyle_ = drawing->lineEndStyle_;
    }
    COutline::CopyFrom(other);
}

void CDrawingObjectOutline::SetRect(const platform::Rect& rect)
{
    RemoveAllSegments();
    rect_ = rect;
}

void CDrawingObjectOutline::DragBy(int32_t& dx, int32_t& dy, int hitCode)
{
    if (hitCode == HitMove) {
        Offset(dx, dy);
        OnMoved(dx, dy, hitCode);
    } else if (hitCode == HitCreate) {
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
    target.COutline::CopyFrom(*this);
    target.horizontalMode_ = horizontalMode_;
    target.verticalMode_ = verticalMode_;
    target.lineEndStyle_ = lineEndStyle_;
}

platform::Rect CDrawingObjectOutline::GetInnerRect() const
{
    platform::Rect inner = rect_;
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
    if ((horizontalMode_ == ResizeFar && rect_.right + dx < rect_.left) ||
        (horizontalMode_ == ResizeNear && rect_.left + dx > rect_.right)) {
        std::swap(rect_.left, rect_.right);
        horizontalMode_ = horizontalMode_ == ResizeFar ? ResizeNear : ResizeFar;
    }
    if ((verticalMode_ == ResizeFar && rect_.bottom + dy < rect_.top) ||
        (verticalMode_ == ResizeNear && rect_.top + dy > rect_.bottom)) {
        std::swap(rect_.top, rect_.bottom);
        verticalMode_ = verticalMode_ == ResizeFar ? ResizeNear : ResizeFar;
    }
    MoveEdges(dx, dy);
}

void CDrawingObjectOutline::MoveEdges(int32_t& dx, int32_t& dy)
{
    if (horizontalMode_ == ResizeFar)
        rect_.right += dx;
    else if (horizontalMode_ == ResizeNear)
        rect_.left += dx;
    if (verticalMode_ == ResizeFar)
        rect_.bottom += dy;
    else if (verticalMode_ == ResizeNear)
        rect_.top += dy;
}
