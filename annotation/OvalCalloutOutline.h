#pragma once

#include "annotation/CalloutOutline.h"

// The oval callout: the ellipse filling the box with a pointed tip to each
// tip that lies outside it. Each tip keeps three segments: the chord under
// the tip, where the chord's rays from the centre leave the box, and the
// chord's ends pushed 2 pixels on from the tip.
class COvalCalloutOutline : public CCalloutOutline {
    QV_DECLARE_SERIAL(COvalCalloutOutline)

public:
    static constexpr int32_t kSegmentCount = 6;

    COvalCalloutOutline() = default;

    void SetRect(const platform::Rect& rect) override;
    void OnCreationDrag() override;
    int OnResized() override;
    void Offset(int32_t dx, int32_t dy) override;
    int HitTest(platform::Point pt, bool selected) const override;
    void DragBy(int32_t& dx, int32_t& dy, int hitCode) override;
    platform::Rect GetInnerRect() const override;
    void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const override;
    std::unique_ptr<COutline> Clone() const override;
    SegmentCountRange AllowedSegmentCounts() const override { return {kSegmentCount, kSegmentCount}; }

    // A tip is drawn only where it lies outside the ellipse.
    bool IsTipDrawn(platform::Point tip) const;

private:
    void SetDefaultTips();
    void BuildTip(int k, platform::Point tip);
};
