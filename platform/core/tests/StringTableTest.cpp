#include "platform/core/StringTable.h"

#include <gtest/gtest.h>

// The lookup is a binary search: a row added out of order (as a merge of two
// additions easily leaves one) would make texts vanish.
TEST(StringTable, IdsStayInStrictOrderSoEveryTextIsFound)
{
    const QList<uint32_t> ids = platform::stringTableIds();
    ASSERT_FALSE(ids.isEmpty());
    for (qsizetype i = 1; i < ids.size(); ++i)
        EXPECT_LT(ids[i - 1], ids[i]) << "row " << i;
    for (const uint32_t id : ids)
        EXPECT_TRUE(platform::HasString(id)) << id;
}
