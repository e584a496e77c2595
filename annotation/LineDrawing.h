#pragma once

#include "annotation/DrawingObject.h"
#include "annotation/DrawingStyle.h"

// A straight line with its line-end decorations.
class CLineDrawing : public CDrawingObject {
    QV_DECLARE_SERIAL(CLineDrawing)

public:
    CLineDrawing();
    explicit CLineDrawing(const DrawingStyle& style);

    // A line's box is its segment; it is only selected.
    void RecalcBounds(CImgEditView* view) override;
    // Both ends inside the band (right and bottom outside it); a deleted
    // line is never taken, so a band cannot select what is not shown.
    int IsInsideRect(const platform::Rect& rect) const override;
    std::unique_ptr<CDrawable> Clone() const override;
};
