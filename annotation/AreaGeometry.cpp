/*
 * Does the arithmetic for a rectangular area edited by mouse or keys. AreaHitTest turns a point
 * into a hit code, and DragArea uses such a code to decide which edges follow the pointer.
 * EditAreaByKey maps keys to one-pixel calls of ResizeArea and MoveArea, which both end in
 * HeldOnCanvas. Nothing is kept between calls, so the caller holds the area and, for a drag, its
 * position at the press.
 */
#include "annotation/AreaGeometry.h"

#include "annotation/HitCodes.h"
#include "platform/core/VirtualKeys.h"

#include <algorithm>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// Both comparisons that use it are strict, so an edge at 100 catches 91 to 109.
constexpr int32_t kBand = 10;

bool InBand(int32_t c, int32_t edge)
{
    return edge - kBand < c && c < edge + kBand;
}

bool Between(int32_t c, int32_t low, int32_t high)
{
    return low - kBand < c && c < high + kBand;
}

// Corner, edge or nothing along one vertical edge band, by where y lies.
int AlongVerticalEdge(const Rect& area, int32_t y, int topCorner, int bottomCorner, int edge)
{
    // The top is tested first, so in an area too low for separate bands the top corner wins over
    // the bottom one.
    if (InBand(y, area.top))
        return topCorner;
    if (InBand(y, area.bottom))
        return bottomCorner;
    return Between(y, area.top, area.bottom) ? edge : HitNothing;
}

bool MovesLeft(int code)
{
    return code == HitTopLeft || code == HitBottomLeft || code == HitLeft;
}
bool MovesRight(int code)
{
    return code == HitTopRight || code == HitRight || code == HitBottomRight;
}
bool MovesTop(int code)
{
    return code == HitTopLeft || code == HitTop || code == HitTopRight;
}
bool MovesBottom(int code)
{
    return code == HitBottomRight || code == HitBottom || code == HitBottomLeft;
}

Rect HeldOnCanvas(Rect area, Size canvas)
{
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, canvas.cx);
    area.bottom = std::min(area.bottom, canvas.cy);
    return area;
}

}  // namespace

int AreaHitTest(const Rect& area, Point pt)
{
    // The vertical edges come first because they also decide the corners. A point in this band but
    // well above or below the area ends as HitNothing without trying the other edges.
    if (InBand(pt.x, area.left))
        return AlongVerticalEdge(area, pt.y, HitTopLeft, HitBottomLeft, HitLeft);
    if (InBand(pt.x, area.right))
        return AlongVerticalEdge(area, pt.y, HitTopRight, HitBottomRight, HitRight);
    if (InBand(pt.y, area.top))
        return Between(pt.x, area.left, area.right) ? HitTop : HitNothing;
    if (InBand(pt.y, area.bottom))
        return Between(pt.x, area.left, area.right) ? HitBottom : HitNothing;
    return area.contains(pt) ? HitMove : HitNothing;
}

Rect DragArea(const Rect& atPress, int code, int32_t dx, int32_t dy, const Rect& canvas)
{
    // With a canvas from 0 to 100, an area from 80 to 95 dragged by 10 gets its left edge at 90
    // and its right edge held at 100.
    if (code == HitMove) {
        // Each edge follows the pointer by itself: no edge may stop at the
        // other's old place, or a long drag would stretch the area.
        return Rect{std::clamp(atPress.left + dx, canvas.left, canvas.right),
                    std::clamp(atPress.top + dy, canvas.top, canvas.bottom),
                    std::clamp(atPress.right + dx, canvas.left, canvas.right),
                    std::clamp(atPress.bottom + dy, canvas.top, canvas.bottom)};
    }
    // Starts from the area at the press, so dx and dy are the whole distance dragged, not the last
    // step.
    Rect area = atPress;
    // With edges at 20 and 50 and the canvas starting at 0, a dx of 40 stops at 50 and a dx of -30
    // stops at 0.
    if (MovesLeft(code))
        area.left = std::max(canvas.left, std::min(atPress.left + dx, area.right));
    if (MovesRight(code))
        area.right = std::min(canvas.right, std::max(area.left, atPress.right + dx));
    if (MovesTop(code))
        area.top = std::max(canvas.top, std::min(atPress.top + dy, area.bottom));
    if (MovesBottom(code))
        area.bottom = std::min(canvas.bottom, std::max(area.top, atPress.bottom + dy));
    return area;
}

Rect ResizeArea(const Rect& area, int32_t l, int32_t t, int32_t r, int32_t b, Size canvas)
{
    Rect resized;
    resized.left = std::min(area.left - l, area.right);
    // Measured against the new left edge, so the two cannot cross: 10 to 12 narrowed by 3 on both
    // sides gives left 12 and right 12.
    resized.right = std::max(area.right + r, resized.left);
    resized.top = std::min(area.top - t, area.bottom);
    resized.bottom = std::max(area.bottom + b, resized.top);
    return HeldOnCanvas(resized, canvas);
}

Rect MoveArea(const Rect& area, int32_t dx, int32_t dy, Size canvas)
{
    Rect moved = area;
    moved.offset(dx, dy);
    return HeldOnCanvas(moved, canvas);
}

bool EditAreaByKey(Rect& area, uint16_t key, bool shift, bool ctrl, Size canvas)
{
    using namespace platform;
    if (key == 'I' || key == 'O') {
        const int32_t step = key == 'O' ? 1 : -1;
        area = ResizeArea(area, step, step, step, step, canvas);
        return true;
    }
    int32_t dx = 0;
    int32_t dy = 0;
    switch (key) {
    case VK_LEFT:
        dx = -1;
        break;
    case VK_RIGHT:
        dx = 1;
        break;
    case VK_UP:
        dy = -1;
        break;
    case VK_DOWN:
        dy = 1;
        break;
    default:
        return false;
    }
    // The amounts widen outwards, hence the minus signs: Shift with the right arrow passes l = -1,
    // which moves the left edge one pixel right. Shift wins when Ctrl is down too.
    if (shift)
        area = ResizeArea(area, -dx, -dy, 0, 0, canvas);
    else if (ctrl)
        area = ResizeArea(area, 0, 0, dx, dy, canvas);
    else
        area = MoveArea(area, dx, dy, canvas);
    return true;
}
