#pragma once

#include "annotation/DrawingObjectOutline.h"

// The outline of a straight line: one segment whose first point (x1, y1) is
// the end that followed the pointer and whose second point (x2, y2) is where
// the drawing began. Its geometry is the segment alone: the rectangle stays
// empty, and lines are not held inside the canvas.
class CLineDrawingOutline : public CDrawingObjectOutline {
    QV_DECLARE_SERIAL(CLineDrawingOutline)

public:
    CLineDrawingOutline();

    void Offset(int32_t dx, int32_t dy) override;
    // Vertex 14 is the end, 15 the start; a line offers no box handles,
    // since its box is the empty one at the document origin.
    int HitTest(platform::Point pt, bool selected) const override;
    void GetPoints(std::vector<platform::Point>& points) const override;
    platform::Rect GetBounds(bool withDecorations) const override;
    // Places the line as a single point just inside the rectangle's corner.
    void SetRect(const platform::Rect& rect) override;
    int EnsureMinimumSize() override { return 0; }
    void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const override;
    std::unique_ptr<COutline> Clone() const override;
    void ClampOffset(int32_t& /*dx*/, int32_t& /*dy*/) const override {}
    SegmentCountRange AllowedSegmentCounts() const override { return {1, 1}; }
    // Every resize, the creating drag included, moves the end.
    void ResizeBy(int32_t& dx, int32_t& dy) override;
    void DragPoint(int32_t dx, int32_t dy, int hitCode) override;

    bool IsPlaced() const { return GetSegmentCount() == 1; }
    platform::Point Start() const;
    platform::Point End() const;
};
