/*
 * Stateless plane geometry for hit-testing shapes and building callout tips. Apart from steep
 * segments, the hit tests work in columns: they take an edge's height at the point's x from
 * YOnLine and compare it with the point's y.
 */
#include "annotation/OutlineGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using platform::Point;

// Needs p.x and q.x to differ, since their difference is the divisor.
float YOnLine(Point p, Point q, int32_t x)
{
    return float((double(q.y) - p.y) / (double(q.x) - p.x) * (double(x) - p.x) + p.y);
}

namespace {

bool SpansX(Point a, Point b, int32_t x)
{
    return a.x != b.x && x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x);
}

}  // namespace

int PointInTriangle(Point p, Point q, Point r, Point pt)
{
    float ys[2] = {0, 0};
    int found = 0;
    const Point edges[3][2] = {{p, q}, {q, r}, {r, p}};
    for (const auto& edge : edges) {
        if (found == 2)
            break;
        if (SpansX(edge[0], edge[1], pt.x))
            ys[found++] = YOnLine(edge[0], edge[1], pt.x);
    }
    // For corners (0, 0), (10, 0), (0, 10) and x = 4, the first two edges give 0 and 6, so a y
    // from 0 to 6 is inside.
    if (found < 2)
        return 0;
    // Both crossings on one shared corner: the third edge gives the other.
    if (ys[0] == ys[1])
        ys[1] = YOnLine(r, p, pt.x);
    const float y = float(pt.y);
    return y >= std::min(ys[0], ys[1]) && y <= std::max(ys[0], ys[1]) ? 1 : 0;
}

int PointNearSegment(Point p, Point q, Point pt)
{
    if (pt.x < std::min(p.x, q.x) || pt.x > std::max(p.x, q.x))
        return 0;
    if (std::abs(int64_t(p.x) - q.x) > 6)
        return std::abs(int64_t(std::trunc(YOnLine(p, q, pt.x))) - pt.y) <= 3 ? 1 : 0;
    return std::abs(int64_t(pt.x) - p.x) <= 3 ? 1 : 0;
}

// First takes the exit to be through the top or bottom, then moves it to a side if x overshoots: a
// = 10, b = 5 and direction (4, 1) give x = 20, so the exit becomes (10, 2.5).
std::pair<double, double> RayBoxIntersection(double a, double b, double c, double d)
{
    double x = d >= 0 ? b * c / d : -b * c / d;
    double y = d >= 0 ? b : -b;
    if (c < 0 && x < -a) {
        x = -a;
        y = -a * d / c;
    } else if (c >= 0 && x > a) {
        x = a;
        y = a * d / c;
    }
    return {x, y};
}

Point ExtendSegmentEnd(int32_t a, int32_t b, int32_t c, int32_t d)
{
    if (a == c)
        return {c, b < d ? d + 2 : d - 2};
    // The 2 pixels are counted along x: (0, 0) to (10, 5) gives x = 12 and y = 6.5, truncated to
    // 6.
    const int32_t x = a < c ? c + 2 : c - 2;
    const double y = (double(d) - b) / (double(c) - a) * (double(x) - a) + b + 0.5;
    return {x, int32_t(std::trunc(y))};
}
