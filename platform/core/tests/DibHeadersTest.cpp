/*
 * Pins the byte layout of the bitmap header and colour entries, written and parsed, and the
 * rounding of row lengths. Expected bytes are spelled out by hand, so a mistake made alike in
 * writing and parsing still shows.
 */
#include "platform/core/DibHeaders.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DibHeaders, BitmapInfoHeaderIsFortyLittleEndianBytes)
{
    BITMAPINFOHEADER h;
    h.biWidth = 640;
    h.biHeight = -480;
    h.biBitCount = 24;
    h.biSizeImage = 921600;
    h.biXPelsPerMeter = 3780;
    h.biYPelsPerMeter = 3780;
    // Four different bytes make a wrong byte order visible. The size field (0x28 = 40) and the
    // plane count of 1 are not set here, so they must come from the defaults.
    h.biClrUsed = 0x01020304;

    const QByteArray expected = QByteArray::fromHex(
        "28000000"
        "80020000"
        "20feffff"
        "0100"
        "1800"
        "00000000"
        "00100e00"
        "c40e0000"
        "c40e0000"
        "04030201"
        "00000000");
    ASSERT_EQ(expected.size(), 40);
    EXPECT_EQ(h.toBytes().toHex(), expected.toHex());

    const auto parsed = BITMAPINFOHEADER::parse(expected);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, h);
    EXPECT_FALSE(BITMAPINFOHEADER::parse(expected.left(39)));
}

TEST(DibHeaders, RgbQuadIsBlueGreenRedReserved)
{
    const RGBQUAD q{0x10, 0x20, 0x30, 0};
    QByteArray out;
    q.appendTo(out);
    EXPECT_EQ(out.toHex(), "10203000");
    EXPECT_EQ(RGBQUAD::parse(out), q);
    EXPECT_FALSE(RGBQUAD::parse(out.left(3)));
}

TEST(DibHeaders, RowsArePaddedToWholeWords)
{
    struct Case {
        int64_t bits, bytes;
    };
    // 33 bits need two 32-bit words, hence 8 bytes. The last row has more bits than 32-bit
    // arithmetic can hold.
    const Case cases[] = {{0, 0},
                          {1, 4},
                          {32, 4},
                          {33, 8},
                          {24 * 3, 12},
                          {24 * 65535, 196608},
                          {int64_t(32) * 0x7FFFFFFF, int64_t(4) * 0x7FFFFFFF}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::GetDibStride(c.bits), c.bytes) << c.bits;
}
