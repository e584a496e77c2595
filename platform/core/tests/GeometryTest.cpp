/*
 * Checks that rectangles exclude their right and bottom edges and how empty ones combine.
 */
#include "platform/core/Geometry.h"

#include <gtest/gtest.h>

using platform::Rect;

TEST(Rect, RightAndBottomAreExclusive)
{
    const Rect r{10, 20, 30, 25};
    EXPECT_EQ(r.width(), 20);
    EXPECT_EQ(r.height(), 5);
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_FALSE(r.contains({30, 20}));
    EXPECT_FALSE(r.contains({10, 25}));
    EXPECT_EQ(r.toQRect(), QRect(10, 20, 20, 5));
    // QRect's right() is the last column inside, 10 + 20 - 1 = 29.
    EXPECT_EQ(r.toQRect().right(), 29);
    EXPECT_EQ(Rect::fromQRect(r.toQRect()), r);
}

TEST(Rect, IntersectAndUnionTreatEmptyLikeTheSystem)
{
    const Rect a{0, 0, 10, 10};
    EXPECT_EQ(a.intersected({5, 5, 20, 20}), (Rect{5, 5, 10, 10}));
    // Rectangles that merely touch at x = 10 share no area, and the result is the all-zero
    // rectangle.
    EXPECT_EQ(a.intersected({10, 0, 20, 10}), Rect{});
    EXPECT_EQ(a.united(Rect{}), a);
    EXPECT_EQ(Rect{}.united(a), a);
    EXPECT_EQ(a.united({-5, 3, 2, 40}), (Rect{-5, 0, 10, 40}));
    EXPECT_EQ((Rect{30, 40, 10, 5}).normalized(), (Rect{10, 5, 30, 40}));
}
