#include "annotation/CalloutOutline.h"

#include "annotation/HitCodes.h"
#include "annotation/OutlineGeometry.h"
#include "platform/framework/Archive.h"

QV_IMPLEMENT_ABSTRACT(CCalloutOutline, CDrawingObjectOutline, 1)

void CCalloutOutline::Serialize(platform::Archive& ar)
{
    CDrawingObjectOutline::Serialize(ar);
    if (ar.IsStoring()) {
        ar.writeI32(tip1_.x);
        ar.writeI32(tip1_.y);
        ar.writeI32(tip2_.x);
        ar.writeI32(tip2_.y);
        return;
    }
    // The shape's default tips first: a document older than version 6
    // keeps the default second tip.
    SetRect(rect_);
    tip1_.x = ar.readI32();
    tip1_.y = ar.readI32();
    if (ar.documentVersion() >= 6) {
        tip2_.x = ar.readI32();
        tip2_.y = ar.readI32();
    }
    OnResized();
}

void CCalloutOutline::GetPoints(std::vector<platform::Point>& points) const
{
    points = {tip1_, tip2_};
}

void CCalloutOutline::OnMoved(int32_t dx, int32_t dy, int hitCode)
{
    if (hitCode != HitVertex + 1) {
        tip1_.x += dx;
        tip1_.y += dy;
    }
    if (hitCode != HitVertex) {
        tip2_.x += dx;
        tip2_.y += dy;
    }
}

void CCalloutOutline::DragPoint(int32_t dx, int32_t dy, int hitCode)
{
    OnMoved(dx, dy, hitCode);
    OnResized();
}

bool CCalloutOutline::TipTriangle(platform::Point tip, platform::Point& start, platform::Point& end) const
{
    int32_t last = -1;
    for (int32_t i = 0; i < GetSegmentCount(); ++i) {
        const CSegment& s = GetSegment(i);
        if (s.x2 == tip.x && s.y2 == tip.y)
            last = i;
    }
    if (last < 0 || last + 1 >= GetSegmentCount())
        return false;
    start = {GetSegment(last).x1, GetSegment(last).y1};
    end = {GetSegment(last + 1).x2, GetSegment(last + 1).y2};
    return true;
}

int CCalloutOutline::HitTestShape(platform::Point pt) const
{
    for (const platform::Point tip : {tip1_, tip2_}) {
        platform::Point start;
        platform::Point end;
        if (TipTriangle(tip, start, end) && PointInTriangle(start, tip, end, pt))
            return HitMove;
    }
    return HitNothing;
}

bool CCalloutOutline::Differs(const COutline& other) const
{
    const auto* callout = dynamic_cast<const CCalloutOutline*>(&other);
    if (!callout || callout->tip1_ != tip1_)
        return true;
    return CDrawingObjectOutline::Differs(other);
}

void CCalloutOutline::CopyFrom(const COutline& other)
{
    if (const auto* callout = dynamic_cast<const CCalloutOutline*>(&other)) {
        tip1_ = callout->tip1_;
        tip2_ = callout->tip2_;
    }
    CDrawingObjectOutline::CopyFrom(other);
}

void CCalloutOutline::CloneCalloutInto(CCalloutOutline& target) const
{
    CloneInto(target);
    target.tip1_ = tip1_;
    target.tip2_ = tip2_;
}
