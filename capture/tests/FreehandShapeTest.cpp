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

TEST(FreehandShape, RowSpansFollowTheOutline)
{
    struct Case {
        const char* name;
        std::vector<Point> points;
        Rect box;  // empty: the bounding box
        Spans expected;  // in the box's coordinates
    };
    const int w11 = 11;
    const Case cases[] = {
        {"horizontal stroke", {{0, 5}, {10, 5}}, {}, {{0, 10}}},
        {"gap filled downward", {{0, 0}, {6, 3}}, {}, {{0, 0}, {2, 2}, {4, 4}, {6, 6}}},
        // -10 / 4 truncates toward zero: steps of -2.
        {"negative step", {{10, 0}, {0, 4}}, {}, {{10, 10}, {8, 8}, {6, 6}, {4, 4}, {0, 0}}},
        {"gap filled upward", {{0, 4}, {4, 0}}, {}, {{4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}}},
        // The gap from the last point back to the first stays open.
        {"closing gap not filled", {{0, 0}, {4, 0}, {4, 4}}, {}, {{0, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}}},
        {"widest point per row", {{5, 0}, {1, 1}, {9, 1}, {3, 2}, {5, 2}}, {}, {{4, 4}, {0, 8}, {2, 4}}},
        {"rows never reached", {{0, 0}, {10, 1}}, {0, 0, w11, 4}, {{0, 0}, {10, 10}, {w11, 0}, {w11, 0}}},
        {"points outside the box", {{0, 0}, {3, 1}, {3, 9}}, {0, 0, 4, 2}, {{0, 0}, {3, 3}}},
    };
    for (const Case& c : cases) {
        const Rect box = c.box.isEmpty() ? FreehandBoundingBox(c.points) : c.box;
        EXPECT_EQ(FreehandRowSpans(c.points, box), c.expected) << c.name;
    }
}
