/*
 * Drags by the signed maximum on both axes, so (30, 10) becomes (30, 30) and (-30, -10) becomes
 * (-10, -10).
 */
#include "annotation/tests/SquareStepOutline.h"

#include <algorithm>

void SquareStepOutline::DragBy(int32_t& dx, int32_t& dy, int hitCode)
{
    dx = dy = std::max(dx, dy);
    CDrawingObjectOutline::DragBy(dx, dy, hitCode);
}

std::unique_ptr<COutline> SquareStepOutline::Clone() const
{
    auto copy = std::make_unique<SquareStepOutline>();
    CloneInto(*copy);
    return copy;
}
