/*
 * Checks the geometry of the callout outlines by giving them a box and tips and comparing the
 * resulting segments, halves, text rectangles and hit codes with values worked out by hand. Where
 * segments are read, the box and tips are set first and OnResized then rebuilds the segments from
 * them. A tip outside the body is joined to it by lines, while a tip inside leaves no mark. One
 * test also paints an outline into an image and samples its pixels.
 */
#include "annotation/ArrowCalloutOutline.h"
#include "annotation/HitCodes.h"
#include "annotation/OvalCalloutOutline.h"
#include "annotation/RoundedCalloutOutline.h"
#include "annotation/tests/OutlineSegments.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using platform::Point;
using platform::Rect;

namespace {

// A rectangle outline with both tips placed and its segments built.
std::unique_ptr<CRectCalloutOutline> RectWithTips(const Rect& box, Point tip1, Point tip2)
{
    // SetRect gives the outline default tips by itself, so the wanted tips are set after it;
    // OnResized comes last because the segments depend on all three.
    auto o = std::make_unique<CRectCalloutOutline>();
    o->SetRect(box);
    o->SetTip1(tip1);
    o->SetTip2(tip2);
    o->OnResized();
    return o;
}

bool Contains(const std::vector<CSegment>& segments, const CSegment& s)
{
    return std::find(segments.begin(), segments.end(), s) != segments.end();
}

}  // namespace

TEST(RectCallout, TipsBelongToASideAndAHalf)
{
    // Halves are numbered clockwise from the left half of the top: 1 and 2 on top, 3 and 4 down
    // the right, 5 and 6 leftwards along the bottom, 7 and 8 up the left. The larger distance
    // outside the box chooses the side: (40, 60) is 60 to the left and 40 above, so it takes side
    // 4, and being above the middle, half 8. A point level with the middle goes to the left or
    // upper half.
    const Rect box{100, 100, 300, 200};  // middle at (200, 150)
    struct Case {
        Point p;
        int side;
        int half;
    } const cases[] = {
        {{120, 50}, 1, 1},  {{250, 50}, 1, 2},  {{200, 50}, 1, 1},  // the middle itself takes the first half
        {{350, 120}, 2, 3}, {{350, 180}, 2, 4}, {{350, 150}, 2, 3}, {{250, 260}, 3, 5},
        {{150, 260}, 3, 6}, {{200, 260}, 3, 6}, {{40, 180}, 4, 7},  {{40, 120}, 4, 8},
        {{40, 150}, 4, 8},  {{50, 50}, 1, 1},                        // exactly diagonal: the top wins the tie
        {{350, 250}, 3, 5},                                          // and the bottom
        {{40, 60}, 4, 8},                                            // farther out to the left than up
        {{320, 210}, 2, 4},                                          // farther out to the right than down
        {{150, 150}, 0, 0}, {{100, 150}, 0, 0}, {{300, 200}, 0, 0},  // inside, edges included
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(CRectCalloutOutline::SideOf(c.p, box), c.side);
        EXPECT_EQ(CRectCalloutOutline::HalfOf(c.p, box), c.half);
    }
}

TEST(RectCallout, TipsInsideDrawAPlainBox)
{
    const auto oOwner = RectWithTips({10, 20, 110, 80}, {50, 50}, {60, 60});
    const CRectCalloutOutline& o = *oOwner;
    // Four sides clockwise from the top left corner, then six zero-length segments there. The
    // number stays at 10 because a drawn tip turns one side into four pieces, and 4 + 2 x 3 is 10.
    const std::vector<CSegment> expected{
        {10, 20, 110, 20}, {110, 20, 110, 80}, {110, 80, 10, 80}, {10, 80, 10, 20}, {10, 20, 10, 20},
        {10, 20, 10, 20},  {10, 20, 10, 20},   {10, 20, 10, 20},  {10, 20, 10, 20}, {10, 20, 10, 20},
    };
    EXPECT_EQ(Segments(o), expected);
}

TEST(RectCallout, NotchesAreCentredInTheirHalvesAndTheLongerIsShortened)
{
    // w2 = 200 and h2 = 50: notches of 72 along the top and bottom and 18
    // along the sides; with two tips the 72 becomes sqrt(200 / 50) x 18.
    const Rect box{0, 0, 400, 100};
    const Point below{50, 160};
    const Point right{460, 20};

    // The second tip sits inside the box, so the bottom notch keeps its full 72. The left half of
    // the bottom has its centre at x = 100, which puts the ends at 136 and 64; the bottom runs
    // from right to left, so 136 comes first.
    const auto oneOwner = RectWithTips(box, below, {200, 50});
    const CRectCalloutOutline& one = *oneOwner;
    EXPECT_TRUE(Contains(Segments(one), CSegment(136, 100, 50, 160)));
    EXPECT_TRUE(Contains(Segments(one), CSegment(50, 160, 64, 100)));
    EXPECT_EQ(Segments(one).size(), 10u);

    const auto twoOwner = RectWithTips(box, below, right);
    const CRectCalloutOutline& two = *twoOwner;
    const std::vector<CSegment> s = Segments(two);
    // The shortened notch is 2 x 18 = 36 long, from 118 to 82. On the right side the upper half
    // has its centre at y = 25, so its 18 run from 16 to 34.
    EXPECT_TRUE(Contains(s, CSegment(118, 100, 50, 160)));
    EXPECT_TRUE(Contains(s, CSegment(50, 160, 82, 100)));
    EXPECT_TRUE(Contains(s, CSegment(400, 16, 460, 20)));
    EXPECT_TRUE(Contains(s, CSegment(460, 20, 400, 34)));
    EXPECT_EQ(s.size(), 10u);
    // Closed: each segment starts where the one before ended.
    for (size_t i = 1; i < s.size(); ++i)
        EXPECT_EQ(Point(s[i].x1, s[i].y1), Point(s[i - 1].x2, s[i - 1].y2)) << i;
}

TEST(RectCallout, TwoTipsOnOneHalfShareTheSide)
{
    const Rect box{0, 0, 400, 100};
    const auto oOwner = RectWithTips(box, {50, 160}, {100, 180});
    const CRectCalloutOutline& o = *oOwner;
    int half1 = 0;
    int half2 = 0;
    // Both tips lie below the box and left of its middle, which is half 6. The first keeps it and
    // the second moves to 5, the other half of the same side, so the notches do not overlap.
    o.NotchHalves(half1, half2);
    EXPECT_EQ(half1, 6);
    EXPECT_EQ(half2, 5);
}

TEST(RectCallout, BoxesUnderFourPixelsUseHalfLengthOne)
{
    // W >> 1 is 0: the half length becomes 1, so the notch is 0 long.
    const auto oOwner = RectWithTips({10, 10, 11, 40}, {10, 70}, {10, 20});
    const CRectCalloutOutline& o = *oOwner;
    const std::vector<CSegment> s = Segments(o);
    EXPECT_TRUE(Contains(s, CSegment(10, 40, 10, 70)));
    EXPECT_TRUE(Contains(s, CSegment(10, 70, 10, 40)));
}

TEST(RectCallout, DefaultTipsAndTextRectangle)
{
    CRectCalloutOutline o;
    o.SetLineWidth(2);
    o.SetRect({0, 0, 200, 100});
    // Tip 1 starts half a height below the box and is drawn; tip 2 starts just inside the bottom
    // edge and is not. The first notch runs from 32 to 68, so at y = 117 its triangle spans about
    // x = 21 to 45 and holds the point (33, 117) tried below.
    EXPECT_EQ(o.GetTip1(), Point(0, 150));
    EXPECT_EQ(o.GetTip2(), Point(79, 99));
    EXPECT_EQ(o.GetInnerRect(), Rect(16, 8, 184, 92));
    // The tip's triangle is part of the object.
    EXPECT_EQ(o.HitTest({33, 117}, false), HitMove);
    EXPECT_EQ(o.HitTest({150, 140}, false), HitNothing);
    // Handle 15 moves only the second tip; a whole move both.
    int32_t dx = 5, dy = 5;
    o.DragBy(dx, dy, HitVertex + 1);
    EXPECT_EQ(o.GetTip1(), Point(0, 150));
    EXPECT_EQ(o.GetTip2(), Point(84, 104));
    dx = 10;
    dy = 0;
    o.DragBy(dx, dy, HitMove);
    EXPECT_EQ(o.GetTip1(), Point(10, 150));
    EXPECT_EQ(o.GetTip2(), Point(94, 104));
    EXPECT_EQ(o.GetRect(), Rect(10, 0, 210, 100));
}

TEST(RoundedCallout, CornersDependOnTheBoxOnly)
{
    CRoundedCalloutOutline o;
    o.SetRect({0, 0, 200, 100});
    EXPECT_EQ(o.GetInnerRect(), Rect(10, 10, 190, 90));
    o.SetLineWidth(6);
    EXPECT_EQ(o.GetInnerRect(), Rect(10, 10, 190, 90));
    // The body is filled in the line colour at its corners' reach and the
    // gradient inside the border.
    o.SetLineColor(platform::RGB(255, 0, 0));
    o.SetFillColor1(platform::RGB(0, 0, 255));
    o.SetFillColor2(platform::RGB(0, 0, 255));
    QImage image(220, 220, QImage::Format_ARGB32);
    image.fill(0u);
    QPainter painter(&image);
    // The outline is drawn 10 pixels in, so image (11, 11) is box point (1, 1), (110, 12) lies 2
    // below the top edge, within the 6-pixel border, and (40, 120) lies 10 below the bottom edge.
    o.Draw(painter, 10, 10, 1.0f);
    painter.end();
    EXPECT_EQ(qAlpha(image.pixel(11, 11)), 0) << "the corner is rounded off";
    EXPECT_EQ(image.pixel(110, 12), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(110, 60), qRgb(0, 0, 255));
    EXPECT_GT(qAlpha(image.pixel(40, 120)), 0) << "the default tip's triangle is drawn";
}

TEST(OvalCallout, TipsAreDrawnOnlyOutsideTheEllipse)
{
    COvalCalloutOutline o;
    o.SetRect({0, 0, 200, 100});
    o.OnResized();
    EXPECT_EQ(o.GetTip1(), Point(40, 150));
    EXPECT_EQ(o.GetTip2(), Point(100, 90));
    // The centre is (100, 50) and the half axes are 100 and 50. Tip 1 gives 0.36 + 4 in the
    // ellipse equation, so it is outside; tip 2 gives 0.64, so it is inside.
    EXPECT_TRUE(o.IsTipDrawn(o.GetTip1()));
    EXPECT_FALSE(o.IsTipDrawn(o.GetTip2()));
    EXPECT_EQ(o.HitTest({45, 140}, false), HitMove) << "inside the first tip";
    // The chord under the tip lies on the ellipse, clockwise.
    const CSegment& chord = o.GetSegment(0);
    EXPECT_GT(chord.x1, chord.x2);
    EXPECT_GT(chord.y1, 80);
    EXPECT_LE(chord.y1, 100);
}

TEST(OvalCallout, ATipAtTheCentreCollapses)
{
    COvalCalloutOutline o;
    o.SetRect({0, 0, 200, 100});
    o.SetTip2({100, 50});
    o.OnResized();
    // The second tip's segments start at 3. A tip at the centre gives no direction in which to
    // place a chord, so they shrink to the centre point.
    EXPECT_EQ(o.GetSegment(3), CSegment(100, 50, 100, 50));
    EXPECT_EQ(o.GetSegment(4), CSegment(100, 50, 100, 50));
    EXPECT_FALSE(o.IsTipDrawn(o.GetTip2()));
    // A flat box has no direction either.
    o.SetRect({0, 0, 200, 1});
    o.OnResized();
    EXPECT_EQ(o.GetSegment(0), CSegment(100, 0, 100, 0));
}

TEST(OvalCallout, TextRectangleIsInscribed)
{
    COvalCalloutOutline o;
    o.SetRect({0, 0, 200, 100});
    // a = 100, b = 50, d = 70.71, g = 35.36.
    EXPECT_EQ(o.GetInnerRect(), Rect(29, 15, 170, 85));
    int32_t dx = 7, dy = 3;
    const Point tip1 = o.GetTip1();
    o.DragBy(dx, dy, HitMove);
    EXPECT_EQ(o.GetRect(), Rect(7, 3, 207, 103));
    EXPECT_EQ(o.GetTip1(), Point(tip1.x + 7, tip1.y + 3));
}

TEST(ArrowCallout, TextSitsInTheShaftAndThereAreNoTips)
{
    CLeftArrowCalloutOutline left;
    CRightArrowCalloutOutline right;
    for (CArrowCalloutOutline* o :
         {static_cast<CArrowCalloutOutline*>(&left), static_cast<CArrowCalloutOutline*>(&right)}) {
        o->SetRect({0, 0, 200, 100});
        std::vector<Point> points;
        o->GetPoints(points);
        EXPECT_TRUE(points.empty());
        EXPECT_EQ(o->GetSegmentCount(), 0);
        EXPECT_EQ(o->GetTip1(), Point(0, 0));
        // The first tip stays at (0, 0), right beside the point tested, so a vertex handle there
        // would be found. Other codes are allowed because the box has a corner at the same place.
        EXPECT_NE(o->HitTest({1, 1}, true), HitVertex) << "no vertex handle at the unused tips";
    }
    EXPECT_EQ(left.GetInnerRect(), Rect(54, 26, 186, 74));
    EXPECT_EQ(right.GetInnerRect(), Rect(14, 26, 146, 74));
}
