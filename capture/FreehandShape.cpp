/*
 * Turns the points of a drawn outline into the pixels it encloses. FreehandBoundingBox gives the
 * box; FreehandRowSpans shifts the points to the box's origin and marks each row in two ways, by
 * filling between edge crossings and by adding the pixels the outline passes through. The marks of
 * a row are then read off as spans.
 */
#include "capture/FreehandShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using platform::Point;
using platform::Rect;

Rect FreehandBoundingBox(const std::vector<Point>& points)
{
    if (points.empty())
        return {};
    Rect box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Point& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    // The box is still inclusive here, so equal sides mean that all points coincide. Points (2,5)
    // and (9,5) pass and end as the box 2, 5, 10, 6.
    if (box.left == box.right && box.top == box.bottom)
        return {};
    ++box.right;
    ++box.bottom;
    return box;
}

namespace {

struct Crossing {
    double x;
    int direction;  // +1 downward edge, -1 upward
};

// Every pixel each edge passes through, the closing edge included, row by
// row: sampled at pixel centres the fill can miss the outline's own pixels
// where it runs along a row or meets a sharp corner.
std::vector<std::vector<int>> OutlinePixels(const std::vector<Point>& points, int height)
{
    std::vector<std::vector<int>> rows(static_cast<size_t>(height));
    for (size_t i = 0; i < points.size(); ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % points.size()];
        // The longer axis sets the step count, so neighbouring samples are at most one pixel apart
        // on either axis: (0,0) to (4,2) passes (1,1), (2,1) and (3,2). A repeated point gives
        // zero steps and one sample.
        const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        for (int k = 0; k <= steps; ++k) {
            const double t = steps ? double(k) / steps : 0.0;
            const int x = int(std::lround(a.x + (b.x - a.x) * t));
            const int y = int(std::lround(a.y + (b.y - a.y) * t));
            if (y >= 0 && y < height)
                rows[size_t(y)].push_back(x);
        }
    }
    return rows;
}

}  // namespace

std::vector<std::vector<FreehandRowSpan>> FreehandRowSpans(const std::vector<Point>& points, const Rect& box)
{
    const int width = std::max(box.width(), 0);
    const int height = std::max(box.height(), 0);
    std::vector<std::vector<FreehandRowSpan>> rows(static_cast<size_t>(height));
    if (points.empty() || width == 0)
        return rows;
    std::vector<Point> local;
    local.reserve(points.size());
    for (const Point& p : points)
        local.push_back({p.x - box.left, p.y - box.top});
    const std::vector<std::vector<int>> outline = OutlinePixels(local, height);

    std::vector<uint8_t> inside(static_cast<size_t>(width));
    std::vector<Crossing> crossings;
    for (int y = 0; y < height; ++y) {
        std::fill(inside.begin(), inside.end(), uint8_t(0));
        // The row's pixel centres against every edge of the closed outline;
        // an edge holds its upper end and not its lower one, so a vertex
        // on the row counts once.
        crossings.clear();
        for (size_t i = 0; i < local.size(); ++i) {
            const Point a = local[i];
            const Point b = local[(i + 1) % local.size()];
            if (a.y == b.y || y < std::min(a.y, b.y) || y >= std::max(a.y, b.y))
                continue;
            // Level edges were skipped above, so the divisor is not zero. The edge from (0,0) to
            // (4,8) meets row 2 at x = 1, going down.
            crossings.push_back({a.x + double(y - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        // The winding number holds from one crossing to the next. A box traced twice the same way
        // counts 1, 2, 1, 0, so its inside stays filled.
        for (size_t k = 0; k + 1 < crossings.size(); ++k) {
            winding += crossings[k].direction;
            if (winding == 0)
                continue;
            // The left crossing is included and the right one is not: crossings at 1.5 and 4.0
            // mark pixels 2 and 3.
            const int from = std::max(int(std::ceil(crossings[k].x)), 0);
            const int to = std::min(int(std::ceil(crossings[k + 1].x)), width);
            for (int x = from; x < to; ++x)
                inside[size_t(x)] = 1;
        }
        for (const int x : outline[size_t(y)])
            if (x >= 0 && x < width)
                inside[size_t(x)] = 1;
        // Fill and outline may mark the same pixels; reading the marks back gives spans that
        // neither overlap nor touch.
        for (int x = 0; x < width;) {
            if (!inside[size_t(x)]) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < width && inside[size_t(x)])
                ++x;
            rows[size_t(y)].push_back({left, x - 1});
        }
    }
    return rows;
}
