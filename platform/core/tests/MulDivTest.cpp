/*
 * Checks n * num / den with rounding and the -1 that marks failure.
 */
#include "platform/core/MulDiv.h"

#include <gtest/gtest.h>

using platform::MulDiv;

TEST(MulDiv, RoundsHalfAwayFromZeroAndReportsOverflow)
{
    struct Case {
        int32_t n, num, den, expected;
    };
    // 10 / 4 = 2.5 gives 3 and -2.5 gives -3, while 390 * 188 / 400 = 183.3 gives 183. Negating
    // the smallest value yields 2^31, which does not fit, hence -1.
    const Case cases[] = {
        {10, 1, 3, 3},
        {10, 1, 4, 3},
        {-10, 1, 4, -3},
        {10, -1, 4, -3},
        {5, 1, 2, 3},
        {-5, 1, 2, -3},
        {5, 1, -2, -3},
        {-5, -1, -2, -3},
        {7, 0, 3, 0},
        {1, 1, 0, -1},
        {0x7FFFFFFF, 2, 2, 0x7FFFFFFF},
        {0x7FFFFFFF, 2, 1, -1},
        {-0x7FFFFFFF - 1, 1, 1, -0x7FFFFFFF - 1},
        {-0x7FFFFFFF - 1, -1, 1, -1},
        {1000000, 1000000, 1000000, 1000000},
        {390, 188, 400, 183},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.expected) << c.n << "*" << c.num << "/" << c.den;
}
