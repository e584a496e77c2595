/*
 * Checks the conversion of grabbed pixels into 24-bit bottom-up DIB rows and into a QImage. Random
 * grabs in the usual layout test copying, row order, padding and placement at an offset, and
 * single hand-written pixels test other masks, depths and byte orders. Each expected value is
 * computed from the source bytes or written out by hand.
 */
#include "platform/x11/GrabbedPixels.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

using platform::GrabbedPixels;
using platform::Point;

namespace {

// A grab of the usual 32-bit little-endian layout with random pixels.
struct RandomGrab {
    std::vector<uint8_t> bytes;
    GrabbedPixels pixels;

    RandomGrab(int width, int height, unsigned seed) : bytes(size_t(width) * height * 4)
    {
        std::mt19937 random(seed);
        for (auto& b : bytes)
            b = uint8_t(random());
        // pixels points into bytes, so it is usable only while that buffer lives. Rows have no
        // padding, and with these masks the bytes of a pixel are blue, green, red and one unused.
        pixels = {bytes.data(), width, height, qsizetype(width) * 4, 32, 0xFF0000, 0xFF00, 0xFF, false};
    }
};

}  // namespace

TEST(GrabbedPixels, PlainLayoutBecomesBottomUpBgrRows)
{
    // Widths around the steps of eight and sixteen pixels, and a screen-wide
    // grab of many rows.
    const std::vector<std::pair<int, int>> sizes{{1, 3},  {2, 3},  {3, 3},    {7, 3},     {8, 3},  {9, 3},
                                                 {15, 3}, {16, 3}, {17, 3},   {23, 3},    {24, 3}, {25, 3},
                                                 {33, 3}, {47, 3}, {1921, 3}, {1921, 201}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        RandomGrab grab(width, height, unsigned(width));
        // DIB rows are rounded up to four bytes: width 3 gives (72 + 31) / 32 * 4 = 12, which is 9
        // bytes of pixels and 3 of padding.
        const qsizetype stride = (qsizetype(width) * 24 + 31) / 32 * 4;
        std::vector<uint8_t> dib(size_t(stride) * height, 0xEE);
        platform::CopyToDib24(grab.pixels, dib.data(), stride, height, {0, 0});
        for (int y = 0; y < height; ++y) {
            // The top grab row is stored last: with height 3, y = 0 is found in stored row 2.
            const uint8_t* row = dib.data() + stride * (height - 1 - y);
            for (int x = 0; x < width; ++x) {
                const uint8_t* src = grab.bytes.data() + (size_t(y) * width + x) * 4;
                ASSERT_EQ(row[3 * x], src[0]);
                ASSERT_EQ(row[3 * x + 1], src[1]);
                ASSERT_EQ(row[3 * x + 2], src[2]);
            }
            for (qsizetype pad = qsizetype(width) * 3; pad < stride; ++pad)
                ASSERT_EQ(row[pad], 0xEE) << "padding is the caller's";
        }
    }
}

TEST(GrabbedPixels, PlacedIntoALargerDibAndImage)
{
    RandomGrab grab(2, 2, 9);
    const int width = 5, height = 4;
    // Five pixels take 15 bytes, rounded up to 16.
    const qsizetype stride = 16;
    std::vector<uint8_t> dib(size_t(stride) * height, 0);
    platform::CopyToDib24(grab.pixels, dib.data(), stride, height, {3, 1});
    // Grab pixel (0, 0) lands at (3, 1) from the top: stored row 4 - 1 - 1 = 2.
    EXPECT_EQ(dib[size_t(stride) * 2 + 9], grab.bytes[0]);
    // Grab pixel (1, 1) lands at (4, 2), in stored row 4 - 1 - 2 = 1 at byte 4 * 3 = 12; the added
    // 2 selects red.
    EXPECT_EQ(dib[size_t(stride) * 1 + 12 + 2], grab.bytes[3 * 4 + 2]);

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    platform::CopyToImage(grab.pixels, image, {3, 1});
    EXPECT_EQ(image.pixel(3, 1), qRgb(grab.bytes[2], grab.bytes[1], grab.bytes[0]));
    EXPECT_EQ(qAlpha(image.pixel(4, 2)), 255) << "the unused byte becomes opaque alpha";
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(GrabbedPixels, OtherTrueColorLayoutsAreUnpackedByTheirMasks)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // one pixel
        int bitsPerPixel;
        uint32_t red, green, blue;
        bool msbFirst;
        QRgb expected;
    };
    // Channels narrower than eight bits are scaled to the full range: five-bit blue 16 of 31
    // becomes 132, and a full channel becomes 255. Bytes are joined in the stated order first, so
    // 01 02 03 read little-endian is 0x030201, with red 3.
    const std::vector<Case> cases = {
        {"5-6-5", {0xE0, 0x07}, 16, 0xF800, 0x07E0, 0x001F, false, qRgb(0, 255, 0)},
        {"5-6-5 red", {0x00, 0xF8}, 16, 0xF800, 0x07E0, 0x001F, false, qRgb(255, 0, 0)},
        {"5-5-5 half blue", {0x10, 0x00}, 16, 0x7C00, 0x03E0, 0x001F, false, qRgb(0, 0, 132)},
        {"24 packed", {0x01, 0x02, 0x03}, 24, 0xFF0000, 0xFF00, 0xFF, false, qRgb(3, 2, 1)},
        {"32 big-endian", {0x00, 0x10, 0x20, 0x30}, 32, 0xFF0000, 0xFF00, 0xFF, true, qRgb(0x10, 0x20, 0x30)},
        {"32 red low", {0x0A, 0x0B, 0x0C, 0x00}, 32, 0xFF, 0xFF00, 0xFF0000, false, qRgb(0x0A, 0x0B, 0x0C)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GrabbedPixels pixels{c.bytes.data(), 1, 1, 4, c.bitsPerPixel, c.red, c.green, c.blue, c.msbFirst};
        uint8_t dib[4] = {};
        platform::CopyToDib24(pixels, dib, 4, 1, {0, 0});
        // DIB bytes are stored blue, green, red, so they are read back in reverse.
        EXPECT_EQ(qRgb(dib[2], dib[1], dib[0]), c.expected);
        QImage image(1, 1, QImage::Format_RGB32);
        platform::CopyToImage(pixels, image, {0, 0});
        EXPECT_EQ(image.pixel(0, 0), c.expected);
    }
}
