/*
 * Checks how the leader of a line callout is laid out, dragged and kept attached to its box.
 * Segment 0 ends at the attach point on the box and each further segment ends where the one before
 * it begins, so the tip is the start of the last segment. The outline remembers the side and the
 * relative position of the attach point, and a resize, which starts with BeginResize followed by
 * DragBy, places the leader again from these two values. The tests build an outline with Drawn,
 * drag its vertices and compare whole lists of segments.
 */
#include "annotation/HitCodes.h"
#include "annotation/LineCalloutOutline.h"
#include "annotation/tests/OutlineSegments.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;

namespace {

template <class Outline>
std::unique_ptr<Outline> Drawn(const Rect& box, int32_t segments = 1)
{
    std::unique_ptr<Outline> o;
    // Decided at compile time, so each outline type is built with the constructor it has;
    // `segments` matters for CLine2CalloutOutline alone.
    if constexpr (std::is_same_v<Outline, CLine2CalloutOutline>)
        o = std::make_unique<Outline>(CLineCalloutOutline::FullFrame, segments);
    else
        o = std::make_unique<Outline>();
    o->SetRect(box);
    return o;
}

// Drags vertex `code` to `to`; answers the step the outline took.
Point DragVertexTo(CLineCalloutOutline& o, int code, Point from, Point to)
{
    int32_t dx = to.x - from.x;
    int32_t dy = to.y - from.y;
    // DragBy takes both distances by reference and changes them to the step really taken; a
    // refused drag leaves (0, 0) in them.
    o.DragBy(dx, dy, code);
    return {dx, dy};
}

}  // namespace

TEST(LineCallout, DefaultLeaders)
{
    // 201 wide and 152 high, so that the proportions do not come out even. The attach point lies
    // at 40 % of the left side: 60.8 of 152, cut to 60, gives y = 160.
    const Rect box{200, 100, 401, 252};
    EXPECT_EQ(Segments(*Drawn<CLine2CalloutOutline>(box, 1)), (std::vector<CSegment>{{40, 252, 200, 160}}));
    EXPECT_EQ(Segments(*Drawn<CLine2CalloutOutline>(box, 2)),
              (std::vector<CSegment>{{120, 160, 200, 160}, {40, 252, 120, 160}}));
    EXPECT_EQ(Segments(*Drawn<CLine2CalloutOutline>(box, 3)),
              (std::vector<CSegment>{{80, 160, 200, 160}, {80, 206, 80, 160}, {140, 252, 80, 206}}));
    const auto line1 = Drawn<CLine1CalloutOutline>({200, 100, 400, 250});
    EXPECT_EQ(Segments(*line1), (std::vector<CSegment>{{40, 250, 200, 250}}));
    EXPECT_EQ(line1->GetTip1(), Point(40, 250));
    EXPECT_EQ(line1->GetSide(), CLineCalloutOutline::SideLeft);
    EXPECT_EQ(Drawn<CLine2CalloutOutline>(box, 3)->GetTip1(), Point(140, 252));
}

TEST(LineCallout, SingleLeaderTipDrags)
{
    const Rect box{200, 100, 400, 250};
    // The position is the distance from the top or left end of the side divided by its length:
    // (120 - 100) / 150 = 0.1333 on the right, (260 - 200) / 200 = 0.3 at the bottom. It may fall
    // outside 0 to 1, as (40 - 100) / 150 = -0.4 shows. A tip that is inside the box or diagonally
    // off a corner faces no side and is refused.
    struct Case {
        const char* what;
        Point to;
        bool taken;
        int32_t side;
        float position;
        CSegment leader;
    } const cases[] = {
        {"above", {300, 40}, true, CLineCalloutOutline::SideTop, 0.5f, {300, 40, 300, 100}},
        {"right", {500, 120}, true, CLineCalloutOutline::SideRight, 0.13333f, {500, 120, 400, 120}},
        {"below", {260, 300}, true, CLineCalloutOutline::SideBottom, 0.3f, {260, 300, 260, 250}},
        // On the line through the left edge: taken, a leader of (almost) no length.
        {"above the left edge", {200, 40}, true, CLineCalloutOutline::SideLeft, -0.4f, {200, 40, 200, 41}},
        {"into the box", {300, 200}, false, 0, 0, {}},
        {"beyond the top-left corner", {100, 50}, false, 0, 0, {}},
        {"beyond the bottom-right corner", {450, 300}, false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = Drawn<CLine1CalloutOutline>(box);
        // Kept for the refused cases, where segments and tip have to be exactly as before.
        const std::vector<CSegment> before = Segments(*o);
        const Point step = DragVertexTo(*o, HitVertex, o->GetTip1(), c.to);
        if (!c.taken) {
            EXPECT_EQ(step, Point(0, 0));
            EXPECT_EQ(Segments(*o), before);
            EXPECT_EQ(o->GetTip1(), Point(40, 250));
            continue;
        }
        EXPECT_EQ(o->GetSide(), c.side);
        EXPECT_NEAR(o->GetRelativePosition(), c.position, 1e-4);
        EXPECT_EQ(o->GetSegment(0), c.leader);
        EXPECT_EQ(o->GetTip1(), c.to);
    }
}

TEST(LineCallout, ResizingSlidesTheLeaderWithItsAttachPoint)
{
    auto o = Drawn<CLine2CalloutOutline>({200, 100, 400, 250}, 2);
    const std::vector<CSegment> before = Segments(*o);
    // Comes before the drag, as the resize works from the state at its start.
    o->BeginResize(HitBottomRight);
    int32_t dx = 0, dy = 50;
    o->DragBy(dx, dy, HitBottomRight);
    // 40 % of the new height 200 is 80: the leader moves down by 20.
    for (size_t i = 0; i < before.size(); ++i) {
        CSegment moved = before[i];
        moved.Offset(0, 20);
        // The leader is moved as a whole and not stretched, so each segment shifts by the same
        // amount.
        EXPECT_EQ(o->GetSegment(int32_t(i)), moved);
    }
    EXPECT_EQ(o->GetTip1(), Point(before.back().x1, before.back().y1 + 20));
}

TEST(LineCallout, AttachPointSlidesOntoTheBorder)
{
    auto o = Drawn<CLine2CalloutOutline>({200, 100, 400, 250}, 2);
    const std::vector<CSegment> before = Segments(*o);
    ASSERT_EQ(before[0].x2, 200);
    ASSERT_EQ(before[0].y2, 160);
    // (390, 160) is inside the box, 10 from the right side, so the attach point snaps to x = 400.
    // The step reported is therefore 200 and not the 190 asked for.
    const Point step = DragVertexTo(*o, HitVertex, {200, 160}, {390, 160});
    EXPECT_EQ(step, Point(200, 0));
    EXPECT_EQ(o->GetSide(), CLineCalloutOutline::SideRight);
    EXPECT_NEAR(o->GetRelativePosition(), 0.4f, 1e-6);
    for (size_t i = 0; i < before.size(); ++i) {
        CSegment moved = before[i];
        moved.Offset(200, 0);
        EXPECT_EQ(o->GetSegment(int32_t(i)), moved);
    }
    // A later resize keeps the leader at 40 % of the right side.
    o->BeginResize(HitBottom);
    int32_t dx = 0, dy = 100;
    o->DragBy(dx, dy, HitBottom);
    EXPECT_EQ(o->GetSegment(0).x2, 400);
    // The height grows from 150 to 250, and 40 % of that is 100 below the top.
    EXPECT_EQ(o->GetSegment(0).y2, 100 + 100);

    // For the third point the bottom is 20 away and the top 130, so the bottom wins; for the
    // fourth the left side is 10 away.
    struct Case {
        Point to;
        Point attach;
        int32_t side;
    } const outside[] = {
        {{150, 400}, {200, 250}, CLineCalloutOutline::SideLeft},  // left of the box: y limited
        {{300, 20}, {300, 100}, CLineCalloutOutline::SideTop},
        {{300, 230}, {300, 250}, CLineCalloutOutline::SideBottom},  // nearest side from inside
        {{210, 180}, {200, 180}, CLineCalloutOutline::SideLeft},
    };
    for (const Case& c : outside) {
        // A new outline for each case, since the drag starts from the default attach point (200,
        // 160).
        auto fresh = Drawn<CLine2CalloutOutline>({200, 100, 400, 250}, 1);
        DragVertexTo(*fresh, HitVertex, {200, 160}, c.to);
        EXPECT_EQ(Point(fresh->GetSegment(0).x2, fresh->GetSegment(0).y2), c.attach);
        EXPECT_EQ(fresh->GetSide(), c.side);
    }
}

TEST(LineCallout, DraggingABendMovesEverythingBeyondIt)
{
    auto o = Drawn<CLine2CalloutOutline>({200, 100, 401, 252}, 3);
    // Handles: attach point, first bend, second bend, tip.
    std::vector<Point> handles;
    o->GetPoints(handles);
    EXPECT_EQ(handles, (std::vector<Point>{{200, 160}, {80, 160}, {80, 206}, {140, 252}}));
    // The handle's index in the list is added to HitVertex. The bend moves by (-10, -10) and takes
    // the second bend and the tip along, while the attach point stays at (200, 160).
    DragVertexTo(*o, HitVertex + 1, {80, 160}, {70, 150});
    EXPECT_EQ(Segments(*o), (std::vector<CSegment>{{70, 150, 200, 160}, {70, 196, 70, 150}, {130, 242, 70, 196}}));
    EXPECT_EQ(o->GetTip1(), Point(130, 242));
    // Index 3 is the tip. Nothing lies beyond it, so the second bend stays at (70, 196).
    DragVertexTo(*o, HitVertex + 3, {130, 242}, {0, 0});
    EXPECT_EQ(o->GetSegment(2), CSegment(0, 0, 70, 196));
    EXPECT_EQ(o->GetTip1(), Point(0, 0));
}

TEST(LineCallout, HandlesAndHits)
{
    auto one = Drawn<CLine1CalloutOutline>({200, 100, 400, 250});
    std::vector<Point> points;
    one->GetPoints(points);
    // One handle, the tip. The same vector is passed again below and then holds 4 points and not
    // 5, so GetPoints replaces its contents.
    EXPECT_EQ(points.size(), 1u);
    auto three = Drawn<CLine2CalloutOutline>({200, 100, 400, 250}, 3);
    three->GetPoints(points);
    EXPECT_EQ(points.size(), 4u);

    // The leader (40, 250)-(200, 250): within 3 pixels hits, 4 misses.
    EXPECT_EQ(one->HitTest({100, 253}, false), HitMove);
    EXPECT_EQ(one->HitTest({100, 254}, false), HitNothing);
    // (300, 175) is the middle of the box, which answers with a code of its own.
    EXPECT_EQ(one->HitTest({300, 175}, false), HitCentre);
}

TEST(LineCallout, ZeroSizedBoxesGivePositionZero)
{
    // A box of no height: the right side has no length to divide by.
    auto o = Drawn<CLine1CalloutOutline>({200, 100, 400, 100});
    // The tip goes straight below the right side, whose length is 0. The position must be 0 and
    // not the result of a division by zero, and the leader still ends on the box.
    DragVertexTo(*o, HitVertex, o->GetTip1(), {400, 130});
    EXPECT_EQ(o->GetSide(), CLineCalloutOutline::SideRight);
    EXPECT_EQ(o->GetRelativePosition(), 0.0f);
    EXPECT_EQ(o->GetSegment(0), CSegment(400, 130, 400, 100));
    // The same for a box without width: the attach point is dragged above it, where the side has
    // no length.
    auto flat = Drawn<CLine2CalloutOutline>({200, 100, 200, 250}, 1);
    DragVertexTo(*flat, HitVertex, {200, 160}, {200, 40});
    EXPECT_EQ(flat->GetRelativePosition(), 0.0f);
}

TEST(LineCallout, InnerRectangleAndBounds)
{
    auto o = Drawn<CLine2CalloutOutline>({200, 100, 400, 250}, 1);
    o->SetLineWidth(2);
    // rnd(200 x 0.07) = 14, rnd(150 x 0.06) = 9, then the line width.
    EXPECT_EQ(o->GetInnerRect(), Rect(216, 111, 384, 239));
    // The tip lies to the left of the box, so bounds taken from the box alone would cut the leader
    // off.
    const Rect bounds = o->GetBounds(false);
    EXPECT_LE(bounds.left, o->GetTip1().x);
    EXPECT_GE(bounds.bottom, o->GetTip1().y);
}
