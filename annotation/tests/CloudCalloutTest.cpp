/*
 * Checks the layout of a cloud-shaped callout outline: a ring of puffs whose arcs meet at
 * junctions, and two trails of three bubbles leading to two tips. The box given to SetRect
 * determines the puffs, while a tip inside the box has an empty trail. Tests change the outline
 * through SetRect with OnResized, or through DragBy with a hit code naming the dragged part, then
 * read rectangles, arc ends, segments, hit codes or painted pixels back.
 */
#include "annotation/CloudCalloutOutline.h"
#include "annotation/HitCodes.h"
#include "annotation/tests/OutlineSegments.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using platform::Point;
using platform::Rect;

namespace {

// Sets the box first and then calls OnResized, so the puffs and arcs belong to the new box when
// the cloud is returned.
std::unique_ptr<CCloudCalloutOutline> CloudOver(const Rect& box)
{
    auto o = std::make_unique<CCloudCalloutOutline>();
    o->SetRect(box);
    o->OnResized();
    return o;
}

// Bubbles are numbered three to a tip: 0 to 2 for the first, 3 to 5 for the second. A trail that
// is not shown is stored as default rectangles, and one bubble that differs makes the trail count
// as present.
bool EmptyBubbles(const CCloudCalloutOutline& o, int tip)
{
    for (int i = 0; i < 3; ++i)
        if (o.BubbleRect(3 * tip + i) != Rect{})
            return false;
    return true;
}

}  // namespace

TEST(CloudCallout, PuffsAndJunctionsOfTheWorkedExample)
{
    // The named pointer keeps the cloud alive for as long as the reference below is used.
    const auto oOwner = CloudOver({0, 0, 1000, 600});
    const CCloudCalloutOutline& o = *oOwner;
    EXPECT_EQ(o.GetSegmentCount(), 28);
    EXPECT_EQ(o.PuffRect(0), Rect(-124, -61, 344, 145));
    EXPECT_EQ(o.PuffRect(5), Rect(422, 238, 1358, 548));
    // Junction 0: puff 0's arc starts there, puff 1's ends there.
    EXPECT_EQ(o.ArcStart(0), Point(344, -18));
    // The two arcs of a junction do not share one point, as each end is placed on its own puff's
    // box: (344, -18) lies on puff 0's right side, x = 344.
    EXPECT_EQ(o.ArcEnd(1), Point(227, -54));
    // Every arc's ends lie on the edge of its puff's box (rounding toward
    // zero may leave them a pixel inside).
    for (int k = 0; k < CCloudCalloutOutline::kPuffCount; ++k) {
        const Rect r = o.PuffRect(k);
        for (const Point p : {o.ArcStart(k), o.ArcEnd(k)}) {
            // A point passes when one of its coordinates is within 1 of a side of the box.
            const bool onEdge = std::abs(p.x - r.left) <= 1 || std::abs(p.x - r.right) <= 1 ||
                                std::abs(p.y - r.top) <= 1 || std::abs(p.y - r.bottom) <= 1;
            EXPECT_TRUE(onEdge) << "puff " << k << " at " << p.x << "," << p.y;
        }
    }
    // The inner rectangle is the box as given, although puff 0 reaches out to -124 and puff 5 to
    // 1358.
    EXPECT_EQ(o.GetInnerRect(), Rect(0, 0, 1000, 600));
}

TEST(CloudCallout, BubblesLeadToATipOutside)
{
    // The bubbles shrink towards the tip, 96 x 60, 64 x 36 and 40 x 30, and the last is centred on
    // it: (160 + 200) / 2 = 180 and (485 + 515) / 2 = 500. The first starts at y 365, below the
    // box's bottom of 350.
    const auto bubbles = CCloudCalloutOutline::BubblesFor({100, 50, 500, 350}, {180, 500});
    EXPECT_EQ(bubbles[0], Rect(175, 365, 271, 425));
    EXPECT_EQ(bubbles[1], Rect(166, 440, 230, 476));
    EXPECT_EQ(bubbles[2], Rect(160, 485, 200, 515));
    // (300, 200) is the centre of the box, and a tip inside the box gives three empty rectangles.
    for (const Rect& r : CCloudCalloutOutline::BubblesFor({100, 50, 500, 350}, {300, 200}))
        EXPECT_EQ(r, Rect{});
}

TEST(CloudCallout, NewCloudShowsOnlyTheFirstTrail)
{
    CCloudCalloutOutline o;
    o.SetRect({100, 100, 101, 101});
    // Drawing a new cloud starts from a 1 x 1 box. BeginResize comes before the drag with the same
    // code, and the drag then pulls the box out by (300, 200).
    o.BeginResize(HitCreate);
    int32_t dx = 300, dy = 200;
    o.DragBy(dx, dy, HitCreate);
    const Rect p = o.GetRect();
    EXPECT_FALSE(EmptyBubbles(o, 0));
    EXPECT_TRUE(EmptyBubbles(o, 1));
    // The drag also places the first tip, below the box and left of its middle; the second stays
    // where it shows no trail.
    EXPECT_GT(o.GetTip1().y, p.bottom);
    EXPECT_LT(o.GetTip1().x, (p.left + p.right) / 2);

    // The second tip dragged out: its trail appears.
    dx = 400;
    dy = 0;
    // HitVertex names the first tip and HitVertex + 1 the second.
    o.DragBy(dx, dy, HitVertex + 1);
    EXPECT_FALSE(EmptyBubbles(o, 1));
    // The first tip dragged in: its trail goes, the second stays within the extent.
    const Point into{(p.left + p.right) / 2 - o.GetTip1().x, (p.top + p.bottom) / 2 - o.GetTip1().y};
    dx = into.x;
    dy = into.y;
    o.DragBy(dx, dy, HitVertex);
    EXPECT_TRUE(EmptyBubbles(o, 0));
    EXPECT_FALSE(EmptyBubbles(o, 1));
    // The bounds must still take in bubbles 3 to 5 after the first trail has gone.
    const Rect bounds = o.GetBounds(true);
    for (int i = 3; i < 6; ++i) {
        const Rect b = o.BubbleRect(i);
        EXPECT_TRUE(b.left >= bounds.left && b.top >= bounds.top && b.right <= bounds.right &&
                    b.bottom <= bounds.bottom);
    }
}

TEST(CloudCallout, HitCodes)
{
    auto cloud = CloudOver({100, 100, 400, 300});
    CCloudCalloutOutline& o = *cloud;
    o.SetTip1({150, 500});
    int32_t dx = 0, dy = 0;
    // A drag by nothing leaves the tip at (150, 500); it comes before BubbleRect is read, so the
    // rectangle belongs to that tip.
    o.DragBy(dx, dy, HitVertex);
    const Rect big = o.BubbleRect(0);
    struct Case {
        Point p;
        int code;
    } const cases[] = {
        {{101, 101}, HitCentre},  // inside the box, even where no puff lies
        {{399, 299}, HitCentre},    {{o.PuffRect(3).center().x, 98}, HitMove},  // a puff beyond the box
        {big.center(), HitNothing},                                             // bubbles are never hit
        {{-500, -500}, HitNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(o.HitTest(c.p, false), c.code);
    }
}

TEST(CloudCallout, MovingMovesEverything)
{
    auto cloud = CloudOver({100, 100, 400, 300});
    CCloudCalloutOutline& o = *cloud;
    o.SetTip2({600, 600});
    // Run after the tip is set, so the segments copied next include the trail to the second tip.
    o.OnResized();
    // A copy by value, which the drag below cannot alter.
    const std::vector<CSegment> old = Segments(o);
    const Point tip1 = o.GetTip1();
    int32_t dx = 13, dy = -7;
    o.DragBy(dx, dy, HitMove);
    for (int32_t i = 0; i < o.GetSegmentCount(); ++i) {
        CSegment moved = old[size_t(i)];
        moved.Offset(13, -7);
        EXPECT_EQ(o.GetSegment(i), moved) << i;
    }
    EXPECT_EQ(o.GetTip1(), Point(tip1.x + 13, tip1.y - 7));
    EXPECT_EQ(o.GetTip2(), Point(613, 593));
    EXPECT_EQ(o.GetInnerRect(), Rect(113, 93, 413, 293));
}

TEST(CloudCallout, NarrowBoxesGiveFinitePoints)
{
    // Puffs of a box this narrow do not meet; the arcs still get points
    // near their puffs, and the layout is the same every time.
    for (const Rect box : {Rect{0, 0, 3, 600}, Rect{0, 0, 600, 2}, Rect{50, 50, 51, 51}}) {
        // Two separately built clouds of the same box must agree segment by segment, so the layout
        // can depend on nothing but the box.
        const auto first = CloudOver(box);
        const auto second = CloudOver(box);
        const CCloudCalloutOutline& a = *first;
        const CCloudCalloutOutline& b = *second;
        for (int k = 0; k < CCloudCalloutOutline::kPuffCount; ++k) {
            Rect reach = a.PuffRect(k);
            // Allows 2 pixels round the puff, since the arcs of such narrow boxes need not end
            // exactly on its edge.
            reach.inflate(2, 2);
            for (const Point p : {a.ArcStart(k), a.ArcEnd(k)})
                EXPECT_TRUE(p.x >= reach.left && p.x <= reach.right && p.y >= reach.top && p.y <= reach.bottom)
                    << "puff " << k << " of " << box.width() << "x" << box.height();
        }
        EXPECT_EQ(Segments(a), Segments(b));
    }
}

TEST(CloudCallout, DrawsABorderOfTheLineWidth)
{
    auto cloud = CloudOver({20, 20, 220, 140});
    CCloudCalloutOutline& o = *cloud;
    o.SetLineWidth(4);
    o.SetLineColor(platform::RGB(255, 0, 0));
    o.SetFillColor1(platform::RGB(0, 0, 255));
    // With both fill colours alike, the inside pixel is the same blue however the two are blended.
    o.SetFillColor2(platform::RGB(0, 0, 255));
    QImage image(300, 220, QImage::Format_ARGB32);
    image.fill(0u);
    QPainter painter(&image);
    o.Draw(painter, 0, 0, 1.0f);
    painter.end();
    // Puff 4 is (120, 34, 276, 88): its right edge is border only.
    ASSERT_EQ(o.PuffRect(4), Rect(120, 34, 276, 88));
    // A 4-pixel line centred on x = 276 reaches about 2 to each side, so 274 is still border. Row
    // 61 is the middle of the puff, (34 + 88) / 2, where its side is vertical.
    EXPECT_EQ(image.pixel(274, 61), qRgb(255, 0, 0)) << "border";
    EXPECT_EQ(image.pixel(120, 80), qRgb(0, 0, 255)) << "inside";
    EXPECT_EQ(qAlpha(image.pixel(295, 215)), 0);
}
