#pragma once

#include "annotation/CalloutOutline.h"

// The rectangle callout: a closed polygon of ten segments round the box,
// clockwise from the top-left corner, with a triangular notch out to each
// tip that lies outside the box. Segments a shape does not need collapse
// at the top-left corner, so the count stays ten.
class CRectCalloutOutline : public CCalloutOutline {
    QV_DECLARE_SERIAL(CRectCalloutOutline)

public:
    static constexpr int32_t kSegmentCount = 10;

    // Where a tip lies: 0 inside (edges included), 1 top, 2 right,
    // 3 bottom, 4 left. Beyond a corner the side along which the point lies
    // farther out wins; a tie goes to the top or bottom.
    static int SideOf(platform::Point p, const platform::Rect& r);
    // The half of the side that carries a tip's notch, 1 to 8 clockwise
    // from the top edge's left half; 0 for none.
    static int HalfOf(platform::Point p, const platform::Rect& r);

    CRectCalloutOutline() = default;

    void SetRect(const platform::Rect& rect) override;
    void OnCreationDrag() override;
    int OnResized() override;
    platform::Rect GetInnerRect() const override;
    std::unique_ptr<COutline> Clone() const override;
    SegmentCountRange AllowedSegmentCounts() const override { return {kSegmentCount, kSegmentCount}; }

    // The halves the two notches take; tip 2 moves to the other half of a
    // side whose half tip 1 already holds.
    void NotchHalves(int& half1, int& half2) const;

protected:
    void SetDefaultTips();
    void BuildSegments();
};
