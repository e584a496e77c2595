/*
 * Edge arithmetic for rectangles whose right and bottom lie outside them. Union and intersection
 * rely on isEmpty, which also counts reversed edges as empty, so normalize such a rectangle first.
 */
#include "platform/core/Geometry.h"

#include <algorithm>
#include <utility>

namespace platform {

void Rect::offset(int32_t dx, int32_t dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void Rect::inflate(int32_t dx, int32_t dy)
{
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
}

void Rect::normalize()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

Rect Rect::normalized() const
{
    Rect r = *this;
    r.normalize();
    return r;
}

Rect Rect::intersected(const Rect& other) const
{
    Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
           std::min(bottom, other.bottom)};
    // Rectangles that only touch, such as x 0..10 and 10..20, give left = right = 10 and so the
    // zero rectangle.
    return r.isEmpty() ? Rect{} : r;
}

Rect Rect::united(const Rect& other) const
{
    if (isEmpty())
        return other.isEmpty() ? Rect{} : other;
    if (other.isEmpty())
        return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

}  // namespace platform
