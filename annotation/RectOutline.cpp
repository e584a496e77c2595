#include "annotation/RectOutline.h"

#include "annotation/DrawableArray.h"

#include <QPainter>

QV_IMPLEMENT_SERIAL(CRectOutline, COutline, 1)

void CRectOutline::DragBy(int32_t& dx, int32_t& dy, int hitCode)
{
    switch (hitCode) {
    case 4:
        rect_.right += dx;
        break;
    case 5:
        rect_.right += dx;
        rect_.bottom += dy;
        break;
    case 6:
        rect_.bottom += dy;
        break;
    case 9:
    case 11:
        rect_.offset(dx, dy);
        break;
    default:
        break;
    }
}

void CRectOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    const int32_t left = ToDevice(dx, rect_.left, zoom);
    const int32_t top = ToDevice(dy, rect_.top, zoom);
    const int32_t right = ToDevice(dx, rect_.right, zoom);
    const int32_t bottom = ToDevice(dy, rect_.bottom, zoom);
    // The frame runs along the inside of the right and bottom edges.
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

std::unique_ptr<COutline> CRectOutline::Clone() const
{
    auto copy = std::make_unique<CRectOutline>();
    copy->CopyFrom(*this);
    copy->objects_ = objects_;
    return copy;
}

void CRectOutline::ClampRight(int32_t& dx) const
{
    if (!objects_)
        return;
    const platform::Rect all = objects_->GetUnionBounds();
    if (int64_t(rect_.right) + dx < all.right)
        dx = rect_.right < all.right ? 0 : all.right - rect_.right;
}

void CRectOutline::ClampBottom(int32_t& dy) const
{
    if (!objects_)
        return;
    const platform::Rect all = objects_->GetUnionBounds();
    if (int64_t(rect_.bottom) + dy < all.bottom)
        dy = rect_.bottom < all.bottom ? 0 : all.bottom - rect_.bottom;
}
