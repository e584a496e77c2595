#pragma once

#include "annotation/CalloutOutline.h"

#include <array>

// The cloud callout: eleven overlapping elliptical puffs round the box the
// user dragged out, drawn as one shape with a single border, and for each
// tip outside the cloud a trail of three shrinking bubbles. All of it is
// derived from the box and the tips and kept in 28 segments: puff k's
// rectangle at 2k and its border arc at 2k + 1, then three bubble
// rectangles per tip (all 0 when that trail is not there).
class CCloudCalloutOutline : public CCalloutOutline {
    QV_DECLARE_SERIAL(CCloudCalloutOutline)

public:
    static constexpr int32_t kPuffCount = 11;
    static constexpr int32_t kSegmentCount = 28;
    static constexpr int32_t kFirstBubble = 22;

    // The three bubbles, large to small, that lead from a cloud with these
    // puff bounds to a tip outside it; all empty for a tip inside.
    static std::array<platform::Rect, 3> BubblesFor(const platform::Rect& puffBounds, platform::Point tip);

    CCloudCalloutOutline() = default;

    void SetRect(const platform::Rect& rect) override;
    int OnResized() override;
    // The puff bounds shrunk by a pixel: the handles stand round the cloud.
    platform::Rect GetRect() const override;
    platform::Rect GetInnerRect() const override { return m_rect; }
    platform::Rect GetBounds(bool withDecorations) const override;
    int HitTest(platform::Point pt, bool selected) const override;
    void DragBy(int32_t& dx, int32_t& dy, int hitCode) override;
    void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const override;
    std::unique_ptr<COutline> Clone() const override;
    SegmentCountRange AllowedSegmentCounts() const override { return {kSegmentCount, kSegmentCount}; }

    platform::Rect PuffRect(int k) const;
    // The border arc of puff k: from its meeting point with puff k + 1 to
    // its meeting point with puff k - 1.
    platform::Point ArcStart(int k) const;
    platform::Point ArcEnd(int k) const;
    platform::Rect BubbleRect(int i) const;

private:
    void LayoutPuffs();
    void LayoutBubbles();
    void SetDefaultTips();
    platform::Rect PuffBounds() const;
};
