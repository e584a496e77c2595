/*
 * Checks the geometry behind selecting and dragging: where the resize handles stand, which hit
 * code a point gets, and how an outline changes under a drag. BeginResize picks the edges that
 * follow the mouse and DragBy then moves them, so the resize tests call them in that order.
 * Rectangles are half-open, so their right and bottom coordinates lie just outside.
 */
#include "annotation/DrawingObjectOutline.h"
#include "annotation/HitCodes.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;

namespace {

// An outline with one vertex, at the bottom-right corner of its box where
// handle 5 also stands.
class CornerVertexOutline : public CDrawingObjectOutline {
public:
    void GetPoints(std::vector<Point>& points) const override { points = {m_rect.bottomRight()}; }
};

}  // namespace

TEST(Handles, HandleSquaresAtZoomOneAndTwo)
{
    // Handles are squares of 8 * zoom pixels. On the near sides they end at the box edge (92 to
    // 100), on the far sides they start one pixel beyond it (201 to 209). In between they are
    // centred: (100 + 200) / 2 = 150 gives 146 to 154. At zoom 2 the far square grows outwards
    // only, from 201 to 217.
    const Rect box{100, 100, 200, 150};
    struct Case {
        int handle;
        float zoom;
        Rect square;
    } const cases[] = {
        {HitTopLeft, 1.0f, {92, 92, 100, 100}},       {HitTop, 1.0f, {146, 92, 154, 100}},
        {HitTopRight, 1.0f, {201, 92, 209, 100}},     {HitRight, 1.0f, {201, 121, 209, 129}},
        {HitBottomRight, 1.0f, {201, 151, 209, 159}}, {HitBottom, 1.0f, {146, 151, 154, 159}},
        {HitBottomLeft, 1.0f, {92, 151, 100, 159}},   {HitLeft, 1.0f, {92, 121, 100, 129}},
        {HitTopLeft, 2.0f, {84, 84, 100, 100}},       {HitTop, 2.0f, {142, 84, 158, 100}},
        {HitBottomRight, 2.0f, {201, 151, 217, 167}}, {HitLeft, 2.0f, {84, 117, 100, 133}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HandleRect(c.handle, box, c.zoom), c.square) << c.handle << " at " << c.zoom;
}

TEST(Handles, HitTestBoxWidensAndShiftsTheCentreWhenSelected)
{
    // Selection widens the box by 8 on each side, so 107 still hits and 108 does not, and -5 turns
    // from a miss into a move. The centre zone grows too: (20, 50) belongs to it only when
    // selected.
    const Rect box{0, 0, 100, 100};
    struct Case {
        Point pt;
        bool selected;
        int code;
    } const cases[] = {
        {{50, 50}, false, HitCentre},   {{10, 50}, false, HitMove},  {{-5, 50}, false, HitNothing},
        {{-5, 50}, true, HitMove},      {{20, 50}, false, HitMove},  {{20, 50}, true, HitCentre},
        {{100, 50}, false, HitNothing}, {{107, 107}, true, HitMove}, {{108, 50}, true, HitNothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTestBox(c.pt, box, c.selected), c.code) << c.pt.x << "," << c.pt.y << " " << c.selected;
}

TEST(Handles, HitTestEllipseRingAndCore)
{
    const Rect box{0, 0, 100, 60};
    EXPECT_EQ(HitTestEllipse({50, 30}, box), HitCentre);
    EXPECT_EQ(HitTestEllipse({95, 30}, box), HitMove);
    // The half axes are 50 and 30, so this point gives (49 / 50)^2 + (25 / 30)^2 = 1.65, beyond 1
    // and outside the ellipse, though inside its box.
    EXPECT_EQ(HitTestEllipse({99, 5}, box), HitNothing);
    EXPECT_EQ(HitTestEllipse({0, 0}, box), HitNothing);
    EXPECT_EQ(HitTestEllipse({0, 0}, Rect{}), HitNothing);
}

TEST(Handles, VertexWinsOverAResizeHandleWithinSixPixels)
{
    CornerVertexOutline outline;
    outline.SetRect({100, 100, 200, 150});
    // The vertex is at (200, 150). Offsets of 3 and 6 still reach it; at 8 only the handle square
    // {201, 151, 209, 159} is left to answer.
    EXPECT_EQ(outline.HitTest({203, 153}, true), HitVertex);
    EXPECT_EQ(outline.HitTest({206, 156}, true), HitVertex);
    EXPECT_EQ(outline.HitTest({208, 158}, true), HitBottomRight);
    // Unselected, neither handles nor the widened box answer.
    EXPECT_EQ(outline.HitTest({203, 153}, false), HitNothing);
    EXPECT_EQ(outline.HitTest({150, 125}, false), HitCentre);
}

TEST(DrawingObjectOutline, ResizingAcrossTheOppositeEdgeFlips)
{
    CDrawingObjectOutline outline;
    outline.SetRect({0, 0, 100, 40});
    outline.BeginResize(HitRight);
    int32_t dx = -150;
    int32_t dy = 0;
    // The right edge goes to 100 - 150 = -50, past the left edge at 0. The two swap to keep the
    // box normalised, and the mode changes to ResizeNear so that the same edge keeps following the
    // mouse.
    outline.DragBy(dx, dy, HitRight);
    EXPECT_EQ(outline.GetRect(), (Rect{-50, 0, 0, 40}));
    EXPECT_EQ(outline.GetHorizontalResizeMode(), CDrawingObjectOutline::ResizeNear);
    // The drag carries on as the left edge.
    dx = -10;
    // The code passed is still HitRight, but the stored mode decides: the left edge moves, -50 -
    // 10 = -60.
    outline.DragBy(dx, dy, HitRight);
    EXPECT_EQ(outline.GetRect(), (Rect{-60, 0, 0, 40}));
}

TEST(DrawingObjectOutline, ResizeModesPerHandle)
{
    using O = CDrawingObjectOutline;
    struct Case {
        int code;
        int32_t horizontal;
        int32_t vertical;
    } const cases[] = {
        {HitTopLeft, O::ResizeNear, O::ResizeNear},   {HitTop, O::ResizeNone, O::ResizeNear},
        {HitTopRight, O::ResizeFar, O::ResizeNear},   {HitRight, O::ResizeFar, O::ResizeNone},
        {HitBottomRight, O::ResizeFar, O::ResizeFar}, {HitBottom, O::ResizeNone, O::ResizeFar},
        {HitBottomLeft, O::ResizeNear, O::ResizeFar}, {HitLeft, O::ResizeNear, O::ResizeNone},
        {HitCreate, O::ResizeFar, O::ResizeFar},
    };
    for (const Case& c : cases) {
        // The mode stays in the outline after BeginResize, so each row needs a fresh one.
        O outline;
        outline.BeginResize(c.code);
        EXPECT_EQ(outline.GetHorizontalResizeMode(), c.horizontal) << c.code;
        EXPECT_EQ(outline.GetVerticalResizeMode(), c.vertical) << c.code;
    }
    O outline;
    outline.BeginResize(HitLeft);
    // A move code sets no resize mode; the ResizeNear left by HitLeft stays.
    outline.BeginResize(HitMove);
    EXPECT_EQ(outline.GetHorizontalResizeMode(), O::ResizeNear);
}

TEST(DrawingObjectOutline, MoveTakesTheBoxAndSegmentsAlong)
{
    CDrawingObjectOutline outline;
    outline.SetRect({0, 0, 10, 10});
    outline.AddSegment(CSegment(1, 2, 3, 4));
    int32_t dx = 5;
    int32_t dy = -5;
    outline.DragBy(dx, dy, HitMove);
    EXPECT_EQ(outline.GetRect(), (Rect{5, -5, 15, 5}));
    // Both ends of the segment shift by the same (5, -5) as the box: (1, 2) to (6, -3) and (3, 4)
    // to (8, -1).
    EXPECT_EQ(outline.GetSegment(0), CSegment(6, -3, 8, -1));
}

TEST(DrawingObjectOutline, CloneKeepsStyleAndDiffersSeesIt)
{
    CDrawingObjectOutline outline;
    outline.SetRect({0, 0, 10, 10});
    outline.SetLineEndStyle(5);
    auto copy = outline.Clone();
    // The cast shows that the clone has kept its class and gives access to the style setters.
    auto* drawing = dynamic_cast<CDrawingObjectOutline*>(copy.get());
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->GetLineEndStyle(), 5);
    EXPECT_FALSE(outline.Differs(*copy));
    drawing->SetLineEndStyle(2);
    EXPECT_TRUE(outline.Differs(*copy));
}
