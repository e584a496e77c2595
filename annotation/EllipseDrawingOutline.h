#pragma once

#include "annotation/DrawingObjectOutline.h"

// An unfilled ellipse, or a circle when the circle flag is set: resizing a
// circle keeps its width equal to its height.
class CEllipseDrawingOutline : public CDrawingObjectOutline {
    QV_DECLARE_SERIAL(CEllipseDrawingOutline)

public:
    CEllipseDrawingOutline() = default;
    explicit CEllipseDrawingOutline(bool circle) : m_circle(circle ? 1 : 0) {}

    void Serialize(platform::Archive& ar) override;
    // Unselected, only the ellipse itself is hit; selected, its handles and
    // the box widened by 8.
    int HitTest(platform::Point pt, bool selected) const override;
    void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const override;
    std::unique_ptr<COutline> Clone() const override;
    // A circle's corner handles move the corner diagonally by the smaller
    // step; its side handles move one edge and the box follows square. The
    // step is changed to what was done.
    void MoveEdges(int32_t& dx, int32_t& dy) override;

    bool IsCircle() const { return m_circle != 0; }

private:
    void MoveCircleEdges(int32_t& dx, int32_t& dy);

    int32_t m_circle = 0;
};
