/*
 * Table tests for the functions that turn byte counts and numbers into text, checking rounding,
 * digit grouping and values beyond 32 bits.
 */
#include "common/SizeText.h"

#include <gtest/gtest.h>

TEST(SizeText, FileSizesAreWholeKilobytesPlusOne)
{
    struct Case {
        uint64_t bytes;
        const char* expected;
    };
    // The size is divided by 1024, rounded down, and one is added: 1500000 gives 1464 + 1 = 1,465.
    // An exact multiple gains one too, so 1024 shows as 2KB, while zero bytes stay 0KB.
    const Case cases[] = {
        {0, "0KB"},
        {1, "1KB"},
        {1023, "1KB"},
        {1024, "2KB"},
        {1500000, "1,465KB"},
        {1048576, "1,025KB"},
        {1022975, "999KB"},
        {1023999, "1,000KB"},
        // Sizes beyond 4 GiB keep their high bits.
        {5368709120ull, "5,242,881KB"},
        {0x100000000ull, "4,194,305KB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFileSize(c.bytes), c.expected) << c.bytes;
}

TEST(SizeText, ThousandsAreGroupedFromTheRight)
{
    struct Case {
        int64_t value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {4294967296ll, "4,294,967,296"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatThousands(c.value), c.expected) << c.value;
}

TEST(SizeText, MegabytesHaveTwoDecimals)
{
    EXPECT_EQ(FormatMegabytes(0), "0.00MB");
    EXPECT_EQ(FormatMegabytes(1572864), "1.50MB");
    // 10 GiB is 10240 MB; unlike the kilobyte text, this one has no thousands separators.
    EXPECT_EQ(FormatMegabytes(10ull << 30), "10240.00MB");
}
