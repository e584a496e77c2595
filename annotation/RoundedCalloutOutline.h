#pragma once

#include "annotation/RectCalloutOutline.h"

// The rounded-rectangle callout: the rectangle's segments, tips and
// notches, drawn as a body with round corners whose size depends only on
// the box; the line width narrows the inner body and so forms the border.
class CRoundedCalloutOutline : public CRectCalloutOutline {
    QV_DECLARE_SERIAL(CRoundedCalloutOutline)

public:
    CRoundedCalloutOutline() = default;

    platform::Rect GetInnerRect() const override;
    void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const override;
    std::unique_ptr<COutline> Clone() const override;

private:
    void DrawTracking(QPainter& painter, int32_t dx, int32_t dy, float zoom) const;
};
