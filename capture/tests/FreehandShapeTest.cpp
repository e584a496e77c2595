#include "capture/FreehandShape.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using Spans = std::vector<FreehandRowSpan>;

TEST(FreehandShape, BoundingBoxIncludesTheLargestCoordinates)
{
    EXPECT_EQ(FreehandBoundingBox({{3, 5}, {10, 5}}), (Rect{3, 5, 11, 6}));
    EXPECT_EQ(FreehandBoundingBox({{4, 9}, {4, 2}}), (Rect{4, 2, 5, 10}));
    EXPECT_EQ(FreehandBoundingBox({{-6, -2}, {3, 4}, {0, 7}}), (Rect{-6, -2, 4, 8}));
    // A click without a move is no capture.
    EXPECT_TRUE(FreehandBoundingBox({{7, 7}}).isEmpty());
    EXPECT_TRUE(FreehandBoundingBox({{7, 7}, {7, 7}}).isEmpty());
    EXPECT_TRUE(FreehandBoundingBox({}).isEmpty());
}

TEST(FreehandShape, RowSpansFillTheClosedOutline)
{
    using Rows = std::vector<Spans>;
    struct Case {
        const char* name;
        std::vector<Point> points;
        Rect box;       // empty: the bounding box
        Rows expected;  // in the box's coordinates
    };
    const Case cases[] = {
        {"horizontal stroke", {{0, 5}, {10, 5}}, {}, {{{0, 10}}}},
        {"diagonal stroke: its own pixels", {{0, 0}, {3, 3}}, {}, {{{0, 0}}, {{1, 1}}, {{2, 2}}, {{3, 3}}}},
        // The gap from the last point back to the first is closed: the
        // triangle is filled, not only its two drawn sides.
        {"open triangle closed", {{0, 0}, {4, 0}, {4, 4}}, {}, {{{0, 4}}, {{1, 4}}, {{2, 4}}, {{3, 4}}, {{4, 4}}}},
        // A notch between two arms stays outside.
        {"notch",
         {{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 0}, {6, 0}, {6, 4}, {0, 4}},
         {},
         {{{0, 2}, {4, 6}}, {{0, 2}, {4, 6}}, {{0, 6}}, {{0, 6}}, {{0, 6}}}},
        {"rows never reached", {{0, 0}, {10, 1}}, {0, 0, 11, 4}, {{{0, 4}}, {{5, 10}}, {}, {}}},
        // The closing edge passes through pixel 0 of the second row.
        {"points outside the box", {{0, 0}, {3, 0}, {3, 9}}, {0, 0, 4, 2}, {{{0, 3}}, {{0, 3}}}},
    };
    for (const Case& c : cases) {
        const Rect box = c.box.isEmpty() ? FreehandBoundingBox(c.points) : c.box;
        EXPECT_EQ(FreehandRowSpans(c.points, box), c.expected) << c.name;
    }
}
