/*
 * Paints a curly bracket inside its box as four quarter arcs and keeps one orientation value that
 * says which of two opposite sides the tip touches. Draw turns the stored rectangle into device
 * coordinates, LayoutOf cuts it into halves, and DrawArcs picks boxes and angles from the longer
 * side and the orientation. Resizing, cloning and the document record carry the orientation along
 * with what the base class handles.
 */
#include "annotation/BracketDrawingOutline.h"

#include "annotation/RectangleDrawingOutline.h"
#include "annotation/ShapeStroke.h"
#include "platform/framework/Archive.h"

QV_IMPLEMENT_SERIAL(CBracketDrawingOutline, CDrawingObjectOutline, 1)

namespace {

// Documents before this version kept no orientation: every bracket pointed
// right or down.
constexpr uint32_t kOrientationVersion = 5;

struct Arc {
    platform::Rect box;
    int start;
    int sweep;
};

}  // namespace

void CBracketDrawingOutline::Serialize(platform::Archive& ar)
{
    CDrawingObjectOutline::Serialize(ar);
    if (ar.IsStoring())
        ar.writeI32(m_orientation);
    else
        m_orientation = ar.documentVersion() >= kOrientationVersion ? ar.readI32() : 1;
}

int CBracketDrawingOutline::HitTest(platform::Point pt, bool selected) const
{
    return HitTestUnfilledBox(*this, pt, selected);
}

// Integer halves drop the odd pixel: left 0 and right 41 give hw 20, cx1 20 and cx2 21. A square
// is not tall, so it takes the up or down layout.
CBracketDrawingOutline::Layout CBracketDrawingOutline::LayoutOf(const platform::Rect& d)
{
    Layout k{};
    k.l = d.left;
    k.t = d.top;
    k.r = d.right;
    k.b = d.bottom;
    k.hw = (d.right - d.left) / 2;
    k.hh = (d.bottom - d.top) / 2;
    k.cx1 = d.left + k.hw;
    k.cx2 = d.right - k.hw;
    k.cy = d.top + k.hh;
    k.tall = d.right - d.left < d.bottom - d.top;
    return k;
}

void CBracketDrawingOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    const ShapeStroke stroke(painter, *this, true);
    DrawArcs(painter, LayoutOf(DeviceRect(m_rect, dx, dy, zoom)));
}

void CBracketDrawingOutline::DrawArcs(QPainter& painter, const Layout& k) const
{
    const auto [l, t, r, b, hw, hh, cx1, cx2, cy, tall] = k;
    const bool flag = m_orientation == 1;
    // Four quarter arcs: two round the ends into the spine, two meet at the tip.
    Arc arcs[4];
    // The boxes reach past the bracket because an arc uses only a quarter of its ellipse. With l
    // 0, t 0, r 40, b 100 the first box is -20,0,20,50: its arc runs from (0,0) to (20,25), and
    // the second goes on to the tip at (40,50).
    if (tall && flag) {
        arcs[0] = {{l - hw, t, cx2, b - hh}, 270, 90};
        arcs[1] = {{cx2, t, r + hw, b - hh}, 180, -90};
        arcs[2] = {{cx2, cy, r + hw, b}, 270, -90};
        arcs[3] = {{l - hw, cy, cx2, b}, 0, 90};
    } else if (tall) {
        arcs[0] = {{l - hw, cy, cx2, b}, 270, 90};
        arcs[1] = {{cx2, cy, r + hw, b}, 180, -90};
        arcs[2] = {{cx2, t, r + hw, b - hh}, 270, -90};
        arcs[3] = {{l - hw, t, cx2, b - hh}, 0, 90};
    } else if (flag) {
        arcs[0] = {{l, cy, cx2, b + hh}, 270, 90};
        arcs[1] = {{l, t - hh, cx2, cy}, 180, -90};
        arcs[2] = {{cx1, cy, r, b + hh}, 270, -90};
        arcs[3] = {{cx1, t - hh, r, cy}, 0, 90};
    } else {
        arcs[0] = {{cx1, cy, r, b + hh}, 270, 90};
        arcs[1] = {{cx1, t - hh, r, cy}, 180, -90};
        arcs[2] = {{l, cy, cx2, b + hh}, 270, -90};
        arcs[3] = {{l, t - hh, cx2, cy}, 0, 90};
    }
    for (const Arc& arc : arcs)
        DrawClockwiseArc(painter, arc.box, arc.start, arc.sweep);
}

std::unique_ptr<COutline> CBracketDrawingOutline::Clone() const
{
    auto copy = std::make_unique<CBracketDrawingOutline>();
    CloneInto(*copy);
    copy->m_orientation = m_orientation;
    return copy;
}

void CBracketDrawingOutline::ResizeBy(int32_t& dx, int32_t& dy)
{
    // The base call can change both modes, so they are read before it. Each changed mode toggles
    // once; a change on both axes in one call therefore leaves the orientation as it was.
    const int32_t horizontal = GetHorizontalResizeMode();
    const int32_t vertical = GetVerticalResizeMode();
    CDrawingObjectOutline::ResizeBy(dx, dy);
    const auto toggle = [this] { m_orientation = m_orientation == 1 ? 0 : 1; };
    if (GetHorizontalResizeMode() != horizontal)
        toggle();
    if (GetVerticalResizeMode() != vertical)
        toggle();
}
