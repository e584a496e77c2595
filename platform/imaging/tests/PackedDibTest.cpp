#include "platform/imaging/PackedDib.h"

#include <gtest/gtest.h>

using platform::PackedDib;

// Bytes beyond a row's last whole pixel byte reach files as they are, so a
// picture made for overwriting must have them zero whatever the allocator
// gave: rows of 3 pixels at 24 bits (9 of 12 bytes), 5 pixels at 1 bit (the
// whole row is padding but for its first byte's high bits), 3 at 4 bits.
TEST(PackedDib, PictureForOverwriteHasZeroPaddingAndTheHeaderOfCreate)
{
    struct Case {
        int width;
        int bitCount;
        qsizetype firstZero;
    };
    for (const Case c : {Case{3, 24, 9}, Case{5, 1, 0}, Case{3, 4, 1}, Case{4, 32, 16}}) {
        const PackedDib made = PackedDib::createForOverwrite(c.width, 7, c.bitCount);
        ASSERT_TRUE(made.isValid()) << c.bitCount;
        EXPECT_EQ(made.header, PackedDib::create(c.width, 7, c.bitCount).header);
        for (int y = 0; y < 7; ++y) {
            const uint8_t* row = made.scanLine(y);
            for (qsizetype i = c.firstZero; i < made.stride(); ++i)
                ASSERT_EQ(row[i], 0) << c.bitCount << " bits, row " << y << ", byte " << i;
        }
    }
    EXPECT_TRUE(PackedDib::createForOverwrite(0, 7, 24).isNull());
}

TEST(PackedDib, PictureOverHeldRowsSharesThemAndRefusesAWrongSize)
{
    const QByteArray rows(8 * 2, '\x5a');
    const PackedDib dib = PackedDib::withRows(2, 2, 24, rows);
    ASSERT_TRUE(dib.isValid());
    EXPECT_EQ(dib.bits.constData(), rows.constData());
    EXPECT_EQ(dib.header, PackedDib::create(2, 2, 24).header);
    EXPECT_TRUE(PackedDib::withRows(2, 2, 24, rows.left(15)).isNull());
    EXPECT_TRUE(PackedDib::withRows(2, 2, 24, rows + rows).isNull());
    EXPECT_TRUE(PackedDib::withRows(2, 0, 24, rows).isNull());
}
