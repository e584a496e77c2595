#pragma once

#include "annotation/DrawingObjectOutline.h"

// An unfilled rectangle. It is hit anywhere inside its box, although only
// the border is painted.
class CRectangleDrawingOutline : public CDrawingObjectOutline {
    QV_DECLARE_SERIAL(CRectangleDrawingOutline)

public:
    int HitTest(platform::Point pt, bool selected) const override;
    void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const override;
    std::unique_ptr<COutline> Clone() const override;
};

// The box hit test of the unfilled shapes: the central part moves the
// shape like the rest of the box.
int HitTestUnfilledBox(const CDrawingObjectOutline& outline, platform::Point pt, bool selected);
