#include "capture/FreehandShape.h"

#include <algorithm>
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
    if (box.left == box.right && box.top == box.bottom)
        return {};
    ++box.right;
    ++box.bottom;
    return box;
}

std::vector<FreehandRowSpan> FreehandRowSpans(const std::vector<Point>& points, const Rect& box)
{
    const int width = std::max(box.width(), 0);
    const int height = std::max(box.height(), 0);
    std::vector<FreehandRowSpan> rows(size_t(height), FreehandRowSpan{width, 0});
    const auto mark = [&](int x, int y) {
        const int row = y - box.top;
        if (row < 0 || row >= height)
            return;
        rows[size_t(row)].left = std::min(rows[size_t(row)].left, x - box.left);
        rows[size_t(row)].right = std::max(rows[size_t(row)].right, x - box.left);
    };
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        if (i > 0) {
            const Point& previous = points[i - 1];
            const int distance = std::abs(p.y - previous.y);
            if (distance > 1) {
                // Integer steps truncated toward zero, as the outline was always filled.
                const int step = (p.x - previous.x) / distance;
                const int direction = p.y > previous.y ? 1 : -1;
                for (int j = 1; j < distance; ++j)
                    mark(previous.x + step * j, previous.y + direction * j);
            }
        }
        mark(p.x, p.y);
    }
    return rows;
}
