#include "annotation/OutlineGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Point;

TEST(OutlineGeometry, YOnLineFollowsTheLineThroughBothPoints)
{
    EXPECT_FLOAT_EQ(YOnLine({0, 0}, {10, 5}, 4), 2.0f);
    EXPECT_FLOAT_EQ(YOnLine({10, 5}, {0, 0}, -2), -1.0f);
    EXPECT_FLOAT_EQ(YOnLine({0, 7}, {10, 7}, 100), 7.0f);
}

TEST(OutlineGeometry, PointInTriangle)
{
    struct Case {
        Point p, q, r, pt;
        int inside;
    } const cases[] = {
        {{0, 0}, {10, 0}, {0, 10}, {2, 2}, 1},
        {{0, 0}, {10, 0}, {0, 10}, {8, 8}, 0},
        {{0, 0}, {10, 0}, {0, 10}, {0, 5}, 1},   // on an edge
        {{0, 0}, {10, 0}, {0, 10}, {11, 0}, 0},  // beyond every edge's x range
        // Both crossings on the shared corner (10, 5): the third edge gives the other bound.
        {{0, 0}, {10, 5}, {20, 0}, {10, 3}, 1},
        {{0, 0}, {10, 5}, {20, 0}, {10, 6}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointInTriangle(c.p, c.q, c.r, c.pt), c.inside) << c.pt.x << "," << c.pt.y;
}

TEST(OutlineGeometry, PointNearSegment)
{
    struct Case {
        Point p, q, pt;
        int near;
    } const cases[] = {
        {{0, 10}, {20, 10}, {5, 13}, 1},
        {{0, 10}, {20, 10}, {5, 7}, 1},
        {{0, 10}, {20, 10}, {5, 14}, 0},
        {{0, 10}, {20, 10}, {21, 10}, 0},  // past the end
        {{0, 10}, {20, 10}, {-1, 10}, 0},  // before the start
        {{0, 0}, {20, 20}, {10, 13}, 1},
        {{0, 0}, {20, 20}, {10, 14}, 0},
        // Steep: only the distance in x to the first end counts.
        {{5, 0}, {8, 50}, {8, 25}, 1},
        {{5, 0}, {8, 50}, {6, 100}, 1},
        {{5, 0}, {11, 50}, {9, 25}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointNearSegment(c.p, c.q, c.pt), c.near) << c.pt.x << "," << c.pt.y;
}

TEST(OutlineGeometry, RayBoxIntersection)
{
    struct Case {
        double a, b, c, d, x, y;
    } const cases[] = {
        {10, 5, 1, 1, 5, 5},       // leaves through the bottom edge
        {10, 5, 4, 1, 10, 2.5},    // through the right edge
        {10, 5, -4, 1, -10, 2.5},  // through the left edge
        {10, 5, 1, -1, 5, -5},     // through the top edge
        {10, 5, 1, 0, 10, 0},      // horizontal: the infinite guess is clamped
    };
    for (const Case& c : cases) {
        const auto [x, y] = RayBoxIntersection(c.a, c.b, c.c, c.d);
        EXPECT_DOUBLE_EQ(x, c.x) << c.c << "," << c.d;
        EXPECT_DOUBLE_EQ(y, c.y) << c.c << "," << c.d;
    }
}

TEST(OutlineGeometry, ExtendSegmentEnd)
{
    struct Case {
        int a, b, c, d;
        Point expected;
    } const cases[] = {
        {0, 0, 0, 10, {0, 12}}, {0, 10, 0, 0, {0, -2}}, {0, 0, 10, 5, {12, 6}},
        {10, 0, 0, 5, {-2, 6}}, {0, 0, 10, 0, {12, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtendSegmentEnd(c.a, c.b, c.c, c.d), c.expected) << c.a << "," << c.b << "," << c.c << "," << c.d;
}
