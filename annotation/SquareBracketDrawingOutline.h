#pragma once

#include "annotation/BracketDrawingOutline.h"

// A square bracket: a spine along the long side of the box, two arms at its
// ends reaching one side and a tip at its middle reaching the other, all
// straight with square corners. Oriented and flipped like the curly one.
class CSquareBracketDrawingOutline : public CBracketDrawingOutline {
    QV_DECLARE_SERIAL(CSquareBracketDrawingOutline)

public:
    void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const override;
    std::unique_ptr<COutline> Clone() const override;
};
