#include "annotation/RectCalloutOutline.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;

QV_IMPLEMENT_SERIAL(CRectCalloutOutline, CCalloutOutline, 1)

namespace {

// The other half of the same side: 1 and 2, 3 and 4, 5 and 6, 7 and 8.
int OtherHalf(int half)
{
    return half % 2 == 1 ? half + 1 : half - 1;
}

// Builds a closed path segment by segment.
class PathBuilder {
public:
    PathBuilder(COutline& outline, Point start) : outline_(outline), at_(start) {}
    void to(Point p)
    {
        outline_.AddSegment(CSegment(at_.x, at_.y, p.x, p.y));
        at_ = p;
    }
    void notch(Point entry, Point tip, Point exit)
    {
        to(entry);
        to(tip);
        to(exit);
    }

private:
    COutline& outline_;
    Point at_;
};

}  // namespace

int CRectCalloutOutline::SideOf(Point p, const Rect& r)
{
    const int64_t x = p.x;
    const int64_t y = p.y;
    if (y < r.top) {
        if (x < r.left && r.top - y < r.left - x)
            return 4;
        if (x > r.right && r.top - y < x - r.right)
            return 2;
        return 1;
    }
    if (y <= r.bottom)
        return x < r.left ? 4 : x > r.right ? 2 : 0;
    if (x < r.left && y - r.bottom < r.left - x)
        return 4;
    if (x > r.right && y - r.bottom < x - r.right)
        return 2;
    return 3;
}

int CRectCalloutOutline::HalfOf(Point p, const Rect& r)
{
    const int32_t midX = r.left + ((r.right - r.left) >> 1);
    const int32_t midY = r.top + ((r.bottom - r.top) >> 1);
    switch (SideOf(p, r)) {
    case 1:
        return p.x > midX ? 2 : 1;
    case 2:
        return p.y > midY ? 4 : 3;
    case 3:
        return p.x > midX ? 5 : 6;
    case 4:
        return p.y > midY ? 7 : 8;
    default:
        return 0;
    }
}

void CRectCalloutOutline::NotchHalves(int& half1, int& half2) const
{
    half1 = HalfOf(tip1_, rect_);
    half2 = HalfOf(tip2_, rect_);
    if (half1 != 0 && half2 == half1)
        half2 = OtherHalf(half1);
}

void CRectCalloutOutline::SetRect(const Rect& rect)
{
    CCalloutOutline::SetRect(rect);
    for (int32_t i = 0; i < kSegmentCount; ++i)
        AddSegment(CSegment());
    OnCreationDrag();
}

void CRectCalloutOutline::SetDefaultTips()
{
    const int32_t w = rect_.right - rect_.left;
    const int32_t h = rect_.bottom - rect_.top;
    tip1_ = {rect_.left, rect_.bottom + int32_t(std::trunc(h * 0.5))};
    tip2_ = {rect_.left + int32_t(std::trunc(0.8 * (w >> 1))) - 1, rect_.bottom - 1};
}

void CRectCalloutOutline::OnCreationDrag()
{
    SetDefaultTips();
    OnResized();
}

int CRectCalloutOutline::OnResized()
{
    BuildSegments();
    return 0;
}

void CRectCalloutOutline::BuildSegments()
{
    const int32_t L = rect_.left;
    const int32_t T = rect_.top;
    const int32_t R = rect_.right;
    const int32_t B = rect_.bottom;
    const int32_t w2 = std::max((R - L) >> 1, 1);
    const int32_t h2 = std::max((B - T) >> 1, 1);
    int32_t D = int32_t(std::trunc(0.36 * w2));
    int32_t C = int32_t(std::trunc(0.36 * h2));
    int half1 = 0;
    int half2 = 0;
    NotchHalves(half1, half2);
    if (half1 != 0 && half2 != 0) {
        const double ratio = std::sqrt(double(std::max(w2, h2) / std::min(w2, h2)));
        if (D > C)
            D = int32_t(std::trunc(ratio * C));
        else
            C = int32_t(std::trunc(ratio * D));
    }
    const int32_t G = (w2 - D) / 2;
    const int32_t I = (h2 - C) / 2;

    RemoveAllSegments();
    PathBuilder path(*this, {L, T});
    const auto notchesOn = [&](int half, Point entry, Point exit) {
        if (half1 == half)
            path.notch(entry, tip1_, exit);
        if (half2 == half)
            path.notch(entry, tip2_, exit);
    };
    notchesOn(1, {L + G, T}, {L + G + D, T});
    notchesOn(2, {L + w2 + G, T}, {L + w2 + G + D, T});
    path.to({R, T});
    notchesOn(3, {R, T + I}, {R, T + I + C});
    notchesOn(4, {R, T + h2 + I}, {R, T + h2 + I + C});
    path.to({R, B});
    notchesOn(5, {L + w2 + G + D, B}, {L + w2 + G, B});
    notchesOn(6, {L + G + D, B}, {L + G, B});
    path.to({L, B});
    notchesOn(7, {L, T + h2 + I + C}, {L, T + h2 + I});
    notchesOn(8, {L, T + I + C}, {L, T + I});
    path.to({L, T});
    while (GetSegmentCount() < kSegmentCount)
        AddSegment(CSegment(L, T, L, T));
}

Rect CRectCalloutOutline::GetInnerRect() const
{
    const int32_t dy = int32_t(std::trunc((rect_.bottom - rect_.top) * 0.06 + 0.5));
    const int32_t dx = int32_t(std::trunc((rect_.right - rect_.left) * 0.07 + 0.5));
    Rect inner{rect_.left + dx, rect_.top + dy, rect_.right - dx, rect_.bottom - dy};
    inner.inflate(-GetLineWidth(), -GetLineWidth());
    return inner;
}

std::unique_ptr<COutline> CRectCalloutOutline::Clone() const
{
    auto copy = std::make_unique<CRectCalloutOutline>();
    CloneCalloutInto(*copy);
    return copy;
}
