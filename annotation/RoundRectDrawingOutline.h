#pragma once

#include "annotation/DrawingObjectOutline.h"

// An unfilled rectangle whose corners are quarter circles a quarter of the
// shorter side across.
class CRoundRectDrawingOutline : public CDrawingObjectOutline {
    QV_DECLARE_SERIAL(CRoundRectDrawingOutline)

public:
    int HitTest(platform::Point pt, bool selected) const override;
    void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const override;
    std::unique_ptr<COutline> Clone() const override;

    // The side of the square each corner arc is drawn in, on the device.
    int32_t CornerSize(float zoom) const;
};
