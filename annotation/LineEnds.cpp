#include "annotation/LineEnds.h"

#include "annotation/Segment.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHalfPi = 1.57079632675;
// Each barb stands 22.5 degrees off the line.
constexpr double kBarbAngle = 0.3926990816875;

// Direction from (c, d) towards (a, b), with y measured upwards.
double Direction(int32_t a, int32_t b, int32_t c, int32_t d)
{
    if (a == c)
        return d - b >= 0 ? kHalfPi : -kHalfPi;
    return std::atan2(static_cast<double>(d - b), static_cast<double>(a - c));
}

platform::Point PointAlong(int32_t c, int32_t d, double length, double angle)
{
    return {static_cast<int32_t>(c + length * std::cos(angle)), static_cast<int32_t>(d - length * std::sin(angle))};
}

}  // namespace

bool HasStartCircle(int32_t style)
{
    return style == LineEndCircleOpenArrow || style == LineEndCircleFilledArrow || style == LineEndStartCircle ||
           style == LineEndBothCircles;
}

bool HasEndCircle(int32_t style)
{
    return style == LineEndBothCircles || style == LineEndEndCircle;
}

bool HasArrowHead(int32_t style)
{
    return style >= LineEndOpenArrow && style <= LineEndCircleFilledArrow;
}

bool HasFilledArrowHead(int32_t style)
{
    return style == LineEndFilledArrow || style == LineEndCircleFilledArrow;
}

platform::Rect LineEndCircle(int32_t a, int32_t b, int32_t c, int32_t d, int32_t lineWidth)
{
    const double f = Direction(a, b, c, d);
    const double rho = lineWidth * 0.5 + 4.0 - 0.5;
    const auto radius = static_cast<int32_t>(rho);
    const auto g = static_cast<int32_t>(rho * std::cos(f));
    const auto h = static_cast<int32_t>(rho * std::sin(f));
    return {c + g - radius, d - h - radius, c + g + radius, d - h + radius};
}

ArrowHeadPoints ArrowHead(int32_t a, int32_t b, int32_t c, int32_t d, int32_t lineWidth)
{
    const double f = Direction(a, b, c, d);
    const double length = lineWidth * 1.66 + 20 + 1.33;
    return {PointAlong(c, d, length, f - kBarbAngle), PointAlong(c, d, length, f + kBarbAngle),
            PointAlong(c, d, 0.625 * length, f)};
}

void UniteLineEnds(platform::Rect& bounds, const CSegment& first, const CSegment& last, int32_t style,
                   int32_t lineWidth)
{
    if (HasStartCircle(style))
        bounds = bounds.united(LineEndCircle(first.x1, first.y1, first.x2, first.y2, lineWidth));
    if (HasArrowHead(style)) {
        const ArrowHeadPoints head = ArrowHead(last.x2, last.y2, last.x1, last.y1, lineWidth);
        bounds.left = std::min(bounds.left, std::min(head.barb1.x, head.barb2.x) - lineWidth);
        bounds.right = std::max(bounds.right, std::max(head.barb1.x, head.barb2.x) + lineWidth);
        bounds.top = std::min(bounds.top, std::min(head.barb1.y, head.barb2.y) - lineWidth);
        bounds.bottom = std::max(bounds.bottom, std::max(head.barb1.y, head.barb2.y) + lineWidth);
    }
    if (HasEndCircle(style))
        bounds = bounds.united(LineEndCircle(last.x2, last.y2, last.x1, last.y1, lineWidth));
}
