/*
 * Works out where the resize squares of a box lie and which part of a box or ellipse a point falls
 * on. DrawHandleSet paints the squares that HandleRect returns. The two hit tests share one
 * scheme, a central part inside a surrounding zone, and differ only in shape and in the slack
 * given to a selected box.
 */
#include "annotation/HitCodes.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kHandleSize = 8;
constexpr int32_t kSelectedSlack = 8;
constexpr double kInnerEllipse = 0.75;

// Whether (u, v), taken from the centre, lies within the ellipse of
// semi-axes a and c.
bool InsideEllipse(double u, double v, double a, double c)
{
    // Also keeps the argument of the root below from going negative.
    if (std::abs(u) > a || std::abs(v) > c)
        return false;
    // The half height of the ellipse at u: a = 50, c = 20 and u = 30 give 40 * 20 / 50 = 16. With
    // a = 0 the division yields NaN, so the answer is false.
    return std::abs(v) <= std::sqrt(a * a - u * u) * c / a;
}

}  // namespace

platform::Rect HandleRect(int handle, const platform::Rect& r, float zoom)
{
    // For r from (100, 100) to (200, 150) at zoom 1, s is 8: the top-left square starts at (92,
    // 92), the top one at x = 146 and the bottom-right one at (201, 151).
    const auto s = static_cast<int32_t>(kHandleSize * zoom);
    const int32_t midX = r.left + ((r.right - r.left) >> 1) - (s >> 1);
    const int32_t midY = r.top + ((r.bottom - r.top) >> 1) - (s >> 1);
    const int32_t before = r.left - s;
    const int32_t above = r.top - s;
    platform::Point corner;
    switch (handle) {
    case HitTopLeft:
        corner = {before, above};
        break;
    case HitTop:
        corner = {midX, above};
        break;
    case HitTopRight:
        corner = {r.right + 1, above};
        break;
    case HitRight:
        corner = {r.right + 1, midY};
        break;
    case HitBottomRight:
        corner = {r.right + 1, r.bottom + 1};
        break;
    case HitBottom:
        corner = {midX, r.bottom + 1};
        break;
    case HitBottomLeft:
        corner = {before, r.bottom + 1};
        break;
    case HitLeft:
        corner = {before, midY};
        break;
    default:
        return {};
    }
    return platform::Rect::fromXYWH(corner.x, corner.y, s, s);
}

int HitTestBox(platform::Point pt, const platform::Rect& r, bool selected)
{
    // The quarters come from r before it is widened: a selected box from 0 to 100 is tested from
    // -8 to 108, with its centre from 17 to 83.
    const auto qx = static_cast<int32_t>((r.right - r.left) * 0.25);
    const auto qy = static_cast<int32_t>((r.bottom - r.top) * 0.25);
    platform::Rect box = r;
    if (selected)
        box.inflate(kSelectedSlack, kSelectedSlack);
    if (!box.contains(pt))
        return HitNothing;
    const platform::Rect centre{box.left + qx, box.top + qy, box.right - qx, box.bottom - qy};
    return centre.contains(pt) ? HitCentre : HitMove;
}

int HitTestEllipse(platform::Point pt, const platform::Rect& r)
{
    // The shift halves in whole pixels, so a width of 5 gives a = 2.
    const double a = (r.right - r.left) >> 1;
    const double c = (r.bottom - r.top) >> 1;
    const double u = pt.x - (r.left + a);
    const double v = (r.top + c) - pt.y;
    if (!InsideEllipse(u, v, a, c))
        return HitNothing;
    return InsideEllipse(u, v, kInnerEllipse * a, kInnerEllipse * c) ? HitCentre : HitMove;
}
