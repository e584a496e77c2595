#pragma once

#include "annotation/DrawingObjectOutline.h"

// A curly bracket: its two ends at the corners of one side of the box and
// its tip at the middle of the opposite side. A box taller than wide points
// the tip right (orientation 1) or left (0); any other box down (1) or up (0).
class CBracketDrawingOutline : public CDrawingObjectOutline {
    QV_DECLARE_SERIAL(CBracketDrawingOutline)

public:
    void Serialize(platform::Archive& ar) override;
    int HitTest(platform::Point pt, bool selected) const override;
    void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const override;
    std::unique_ptr<COutline> Clone() const override;
    // A handle dragged across the opposite edge turns the tip round.
    void ResizeBy(int32_t& dx, int32_t& dy) override;

    int32_t GetOrientation() const { return m_orientation; }
    void SetOrientation(int32_t orientation) { m_orientation = orientation; }

    // The halves of a box that both bracket kinds are laid out on.
    struct Layout {
        int32_t l, t, r, b;
        int32_t hw, hh;    // half width, half height (integer)
        int32_t cx1, cx2;  // l + hw, r - hw
        int32_t cy;        // t + hh
        bool tall;         // narrower than high
    };
    static Layout LayoutOf(const platform::Rect& deviceRect);

protected:
    int32_t m_orientation = 1;

private:
    void DrawArcs(QPainter& painter, const Layout& k) const;
};
