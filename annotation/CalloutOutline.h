#pragma once

#include "annotation/DrawingObjectOutline.h"

// The balloon outline of the callout shapes: a drawing-object outline with
// two pointer tips, vertex handles 14 and 15. Each shape lays its segments
// out around the tips that lie outside its body.
class CCalloutOutline : public CDrawingObjectOutline {
    QV_DECLARE_SERIAL(CCalloutOutline)

public:
    CCalloutOutline() = default;

    void Serialize(platform::Archive& ar) override;
    void GetPoints(std::vector<platform::Point>& points) const override;
    // 14 moves tip 1, 15 tip 2, anything else both.
    void OnMoved(int32_t dx, int32_t dy, int hitCode) override;
    void DragPoint(int32_t dx, int32_t dy, int hitCode) override;
    // 9 inside the triangle of a tip's notch, else 0.
    int HitTestShape(platform::Point pt) const override;
    // Tip 2 takes no part: moving it alone is no change of the shape's state.
    bool Differs(const COutline& other) const override;
    void CopyFrom(const COutline& other) override;

    platform::Point GetTip1() const { return m_tip1; }
    platform::Point GetTip2() const { return m_tip2; }
    void SetTip1(platform::Point p) { m_tip1 = p; }
    void SetTip2(platform::Point p) { m_tip2 = p; }

    // The notch triangle of a tip: the start of the last segment ending at
    // the tip, the tip, and the end of the segment after it; false when no
    // segment but the last one reaches the tip.
    bool TipTriangle(platform::Point tip, platform::Point& start, platform::Point& end) const;

protected:
    void CloneCalloutInto(CCalloutOutline& target) const;

    platform::Point m_tip1;
    platform::Point m_tip2;
};
