/*
 * Turns a box and two tip points into a closed polygon of ten segments. SideOf finds the side of
 * the box a tip lies beyond, HalfOf narrows that to one of eight half sides, and NotchHalves keeps
 * the two notches off the same half. BuildSegments then walks the box once and inserts the notches
 * on the way. The segments are derived from m_rect, m_tip1 and m_tip2, so a change to any of these
 * needs OnResized before the polygon is right again.
 */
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
    PathBuilder(COutline& outline, Point start) : m_outline(outline), m_at(start) {}
    void to(Point p)
    {
        m_outline.AddSegment(CSegment(m_at.x, m_at.y, p.x, p.y));
        m_at = p;
    }
    void notch(Point entry, Point tip, Point exit)
    {
        to(entry);
        to(tip);
        to(exit);
    }

private:
    COutline& m_outline;
    Point m_at;
};

}  // namespace

int CRectCalloutOutline::SideOf(Point p, const Rect& r)
{
    // The 64-bit copies keep differences such as r.left - x from overflowing when a tip lies far
    // from the box.
    const int64_t x = p.x;
    const int64_t y = p.y;
    if (y < r.top) {
        // For a box from (0, 0) to (100, 100), the point (-30, -10) is 10 above and 30 to the
        // left, so the answer is 4; (-10, -10) ties and falls through to 1.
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
        // The numbering runs clockwise, so along the bottom the right half comes first, and on the
        // left side the lower half does. A point exactly on a midline counts as left or upper.
        return p.x > midX ? 5 : 6;
    case 4:
        return p.y > midY ? 7 : 8;
    default:
        return 0;
    }
}

void CRectCalloutOutline::NotchHalves(int& half1, int& half2) const
{
    half1 = HalfOf(m_tip1, m_rect);
    half2 = HalfOf(m_tip2, m_rect);
    // Two tips inside both have half 0, which has no other half, hence the first test.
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
    const int32_t w = m_rect.right - m_rect.left;
    const int32_t h = m_rect.bottom - m_rect.top;
    // A box from (0, 0) to (200, 100) gets tips at (0, 150) and (79, 99). The first gives a notch
    // in half 6; the second lies inside and gives none.
    m_tip1 = {m_rect.left, m_rect.bottom + int32_t(std::trunc(h * 0.5))};
    m_tip2 = {m_rect.left + int32_t(std::trunc(0.8 * (w >> 1))) - 1, m_rect.bottom - 1};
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
    const int32_t L = m_rect.left;
    const int32_t T = m_rect.top;
    const int32_t R = m_rect.right;
    const int32_t B = m_rect.bottom;
    // At least 1, because the smaller of the two is a divisor below.
    const int32_t w2 = std::max((R - L) >> 1, 1);
    const int32_t h2 = std::max((B - T) >> 1, 1);
    int32_t D = int32_t(std::trunc(0.36 * w2));
    int32_t C = int32_t(std::trunc(0.36 * h2));
    int half1 = 0;
    int half2 = 0;
    NotchHalves(half1, half2);
    if (half1 != 0 && half2 != 0) {
        // With two notches the longer base is cut back towards the shorter. For a 200 by 100 box
        // w2 is 100 and h2 is 50, so D starts at 36 and C at 18; the whole quotient 2 gives a
        // ratio of 1.41 and D becomes 25.
        const double ratio = std::sqrt(double(std::max(w2, h2) / std::min(w2, h2)));
        if (D > C)
            D = int32_t(std::trunc(ratio * C));
        else
            C = int32_t(std::trunc(ratio * D));
    }
    // The space left in a half is split evenly, which centres the notch base in it.
    const int32_t G = (w2 - D) / 2;
    const int32_t I = (h2 - C) / 2;

    RemoveAllSegments();
    PathBuilder path(*this, {L, T});
    // Entry is the base point met first on the clockwise walk, so on the bottom and left sides it
    // has the larger coordinate.
    const auto notchesOn = [&](int half, Point entry, Point exit) {
        if (half1 == half)
            path.notch(entry, m_tip1, exit);
        if (half2 == half)
            path.notch(entry, m_tip2, exit);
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
    // Four sides and two notches of three segments make ten. One notch leaves three to pad, none
    // leaves six.
    while (GetSegmentCount() < kSegmentCount)
        AddSegment(CSegment(L, T, L, T));
}

Rect CRectCalloutOutline::GetInnerRect() const
{
    // Adding 0.5 before the cut rounds to the nearest whole number: a 200 by 100 box gives dx 14
    // and dy 6.
    const int32_t dy = int32_t(std::trunc((m_rect.bottom - m_rect.top) * 0.06 + 0.5));
    const int32_t dx = int32_t(std::trunc((m_rect.right - m_rect.left) * 0.07 + 0.5));
    Rect inner{m_rect.left + dx, m_rect.top + dy, m_rect.right - dx, m_rect.bottom - dy};
    inner.inflate(-GetLineWidth(), -GetLineWidth());
    return inner;
}

std::unique_ptr<COutline> CRectCalloutOutline::Clone() const
{
    auto copy = std::make_unique<CRectCalloutOutline>();
    CloneCalloutInto(*copy);
    return copy;
}
