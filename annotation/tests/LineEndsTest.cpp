#include "annotation/LineEnds.h"

#include "annotation/Segment.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// A line drawn from (100, 100) to (200, 100): the end comes first.
const CSegment kHorizontal(200, 100, 100, 100);

}  // namespace

TEST(LineEnds, CirclesTouchTheirEndFromInsideTheLine)
{
    // Width 4: radius 5, centre 5.5 pixels along the line, truncated to 5.
    EXPECT_EQ(LineEndCircle(200, 100, 100, 100, 4), (Rect{100, 95, 110, 105}));
    EXPECT_EQ(LineEndCircle(100, 100, 200, 100, 4), (Rect{190, 95, 200, 105}));
    // Vertical lines take the fixed quarter turn either way.
    EXPECT_EQ(LineEndCircle(100, 200, 100, 100, 4), (Rect{95, 100, 105, 110}));
    EXPECT_EQ(LineEndCircle(100, 0, 100, 100, 4), (Rect{95, 90, 105, 100}));
}

TEST(LineEnds, ArrowHeadStandsBackAlongTheLine)
{
    const ArrowHeadPoints head = ArrowHead(100, 100, 200, 100, 4);
    EXPECT_EQ(head.barb1, (Point{174, 89}));
    EXPECT_EQ(head.barb2, (Point{174, 110}));
    EXPECT_EQ(head.notch, (Point{182, 100}));
    // The barbs lie 1.66 x width + 21.33 from the tip, less truncation.
    EXPECT_NEAR(std::hypot(200 - head.barb1.x, 100 - head.barb1.y), 27.97, 1.5);

    const ArrowHeadPoints up = ArrowHead(100, 200, 100, 100, 0);
    EXPECT_GT(up.barb1.y, 100);
    EXPECT_GT(up.barb2.y, 100);
    EXPECT_EQ(up.notch.x, 100);
}

TEST(LineEnds, DecoratedBoundsPerStyle)
{
    struct Case {
        int32_t style;
        Rect bounds;
    } const cases[] = {
        {LineEndNone, {150, 100, 151, 101}},       {LineEndPlain, {150, 100, 151, 101}},
        {LineEndOpenArrow, {150, 85, 178, 114}},   {LineEndCircleOpenArrow, {100, 85, 178, 114}},
        {LineEndFilledArrow, {150, 85, 178, 114}}, {LineEndCircleFilledArrow, {100, 85, 178, 114}},
        {LineEndStartCircle, {100, 95, 151, 105}}, {LineEndBothCircles, {100, 95, 200, 105}},
        {LineEndEndCircle, {150, 95, 200, 105}},
    };
    for (const Case& c : cases) {
        Rect bounds{150, 100, 151, 101};
        UniteLineEnds(bounds, kHorizontal, kHorizontal, c.style, 4);
        EXPECT_EQ(bounds, c.bounds) << "style " << c.style;
    }
}

TEST(LineEnds, PolylineDecoratesItsFirstAndLastSegments)
{
    // Start (0, 0) on the first segment, end (300, 50) on the last.
    const CSegment first(100, 0, 0, 0);
    const CSegment last(300, 50, 200, 50);
    Rect bounds{};
    UniteLineEnds(bounds, first, last, LineEndBothCircles, 4);
    EXPECT_EQ(bounds, (Rect{0, -5, 300, 55}));
}
