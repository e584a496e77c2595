#pragma once

#include "annotation/DrawingObjectOutline.h"

// Keeps every step square: the larger movement is taken on both axes.
class SquareStepOutline : public CDrawingObjectOutline {
public:
    void DragBy(int32_t& dx, int32_t& dy, int hitCode) override;
    std::unique_ptr<COutline> Clone() const override;
};
