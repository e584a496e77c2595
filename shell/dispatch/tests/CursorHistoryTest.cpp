/*
 * Pushing 21 points onto a history that holds 20 drops the oldest, (1, -1), so pops give (21, -21)
 * down to (2, -2).
 */
#include "shell/dispatch/CursorHistory.h"

#include <gtest/gtest.h>

TEST(CursorHistory, KeepsTheLastTwentyNewestFirstOut)
{
    CursorHistory history;
    EXPECT_FALSE(history.Pop());
    for (int i = 1; i <= 21; ++i)
        history.Push({i, -i});
    EXPECT_EQ(history.size(), 20u);
    for (int i = 21; i >= 2; --i)
        EXPECT_EQ(history.Pop(), platform::Point(i, -i));
    EXPECT_FALSE(history.Pop());

    history.Push({5, 5});
    history.Clear();
    EXPECT_EQ(history.size(), 0u);
}
