/*
 * Moves, paints and copies a rectangle that is held in m_rect alone, with no segments. DragBy
 * applies its deltas unchecked, so a limit from ClampRight or ClampBottom has to be put on them
 * beforehand.
 */
#include "annotation/RectOutline.h"

#include "annotation/DrawableArray.h"

#include <QPainter>

QV_IMPLEMENT_SERIAL(CRectOutline, COutline, 1)

void CRectOutline::DragBy(int32_t& dx, int32_t& dy, int hitCode)
{
    switch (hitCode) {
    case 4:
        m_rect.right += dx;
        break;
    case 5:
        m_rect.right += dx;
        m_rect.bottom += dy;
        break;
    case 6:
        m_rect.bottom += dy;
        break;
    case 9:
    case 11:
        m_rect.offset(dx, dy);
        break;
    default:
        break;
    }
}

void CRectOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    const int32_t left = ToDevice(dx, m_rect.left, zoom);
    const int32_t top = ToDevice(dy, m_rect.top, zoom);
    const int32_t right = ToDevice(dx, m_rect.right, zoom);
    const int32_t bottom = ToDevice(dy, m_rect.bottom, zoom);
    // The frame runs along the inside of the right and bottom edges.
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

std::unique_ptr<COutline> CRectOutline::Clone() const
{
    auto copy = std::make_unique<CRectOutline>();
    copy->CopyFrom(*this);
    // Only the pointer is copied: the clone is held by the same objects, and they must outlive it
    // too.
    copy->m_objects = m_objects;
    return copy;
}

void CRectOutline::ClampRight(int32_t& dx) const
{
    if (!m_objects)
        return;
    const platform::Rect all = m_objects->GetUnionBounds();
    // With the right edge at 500 and objects reaching to 450, a dx of -80 becomes -50. If the
    // objects already stick out, a dx that would not reach them becomes 0. The sum is widened so
    // that it cannot overflow.
    if (int64_t(m_rect.right) + dx < all.right)
        dx = m_rect.right < all.right ? 0 : all.right - m_rect.right;
}

void CRectOutline::ClampBottom(int32_t& dy) const
{
    if (!m_objects)
        return;
    const platform::Rect all = m_objects->GetUnionBounds();
    if (int64_t(m_rect.bottom) + dy < all.bottom)
        dy = m_rect.bottom < all.bottom ? 0 : all.bottom - m_rect.bottom;
}
