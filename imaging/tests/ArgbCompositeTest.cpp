#include "imaging/ArgbComposite.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CompositeARGB, FollowsItsWeightRuleAndShortCuts)
{
    struct Case {
        uint32_t top, bottom, expected;
    };
    const Case cases[] = {
        // An opaque top or a transparent bottom gives the top as it is.
        {0xFF123456, 0x80ABCDEF, 0xFF123456},
        {0x40123456, 0x00ABCDEF, 0x40123456},
        // A transparent top gives the bottom, colour included.
        {0x00123456, 0x80ABCDEF, 0x80ABCDEF},
        // Red at alpha 128 over opaque blue: 128 red, 127 blue.
        {0x80FF0000, 0xFF0000FF, 0xFF80007F},
        // Translucent over translucent: c = 127 x 128 / 255 = 63, d = 192,
        // alpha 191; red 0 + 255 x 192 / 255, blue 255 - 192.
        {0x80FF0000, 0x800000FF, 0xBFC0003F},
        // Negative differences truncate toward zero: 10 + (0 - 10) x 128 / 255 = 10 - 5.
        {0x80000000, 0xFF0A0A0A, 0xFF050505},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompositeARGB(c.top, c.bottom), c.expected) << std::hex << c.top << " over " << c.bottom;
}

namespace {

// A 4 x 4 source whose opaque pixels name their place: 0xFF0000yx.
std::vector<uint32_t> numberedSource()
{
    std::vector<uint32_t> src(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src[y * 4 + x] = 0xFF000000u | uint32_t(y << 4 | x);
    return src;
}

}  // namespace

TEST(BlendARGBBuffer, CopiesOpaqueSourceExactlyAndWeighsTranslucentOnes)
{
    std::vector<uint32_t> dst{0x11223344, 0x11223344, 0x11223344};
    const std::vector<uint32_t> src{0xFFAABBCC, 0x80FF0000, 0x00FFFFFF};
    BlendARGBBuffer(dst.data(), 3, 1, 0, 0, 3, 1, src.data(), 3, 1, 0, 0, 1.0f);
    EXPECT_EQ(dst[0], 0xFFAABBCCu);
    // b = 128: red (255 x 128 + 0x22 x 127) >> 8, alpha 255.
    EXPECT_EQ(dst[1], 0xFF000000u | (((255u * 128 + 0x22u * 127) >> 8) << 16) | (((0x33u * 127) >> 8) << 8) |
                          ((0x44u * 127) >> 8));
    EXPECT_EQ(dst[2], 0x11223344u);

    // Opacity scales the weight: trunc(0.5 x 255) = 127, and the channels
    // divide by 256: 255 x 127 >> 8 = 126.
    std::vector<uint32_t> half{0x00000000};
    const uint32_t white = 0xFFFFFFFF;
    BlendARGBBuffer(half.data(), 1, 1, 0, 0, 1, 1, &white, 1, 1, 0, 0, 0.5f);
    EXPECT_EQ(half[0], 0xFF7E7E7Eu);
}

TEST(BlendARGBBuffer, ClipsNegativePositionsAndOversizedBlocks)
{
    const std::vector<uint32_t> src = numberedSource();
    struct Case {
        int dstX, dstY, blockW, blockH, srcX, srcY;
        std::vector<uint32_t> expected;  // 4 x 4 destination, 0 = untouched
    };
    const uint32_t o = 0xFF000000;
    const Case cases[] = {
        // A 3 x 3 block placed at (-1, -2): only the part inside lands, taken
        // from source (1, 2) on; the block does not grow back to 3 x 3.
        {-1, -2, 3, 3, 0, 0, {o | 0x21, o | 0x22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // A block hanging over the destination's right and bottom edges.
        {2, 3, 4, 4, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, o | 0x00, o | 0x01}},
        // A block reaching past the source's end is cut there.
        {0, 0, 4, 1, 2, 3, {o | 0x32, o | 0x33, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Negative sizes and a negative source position.
        {0, 0, -2, 2, 0, 0, std::vector<uint32_t>(16, 0)},
        {1, 1, 1, 1, -3, -1, {0, 0, 0, 0, 0, o | 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Wholly outside.
        {-4, 0, 4, 4, 0, 0, std::vector<uint32_t>(16, 0)},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> dst(16, 0);
        BlendARGBBuffer(dst.data(), 4, 4, c.dstX, c.dstY, c.blockW, c.blockH, src.data(), 4, 4, c.srcX, c.srcY, 1.0f);
        EXPECT_EQ(dst, c.expected) << "at " << c.dstX << "," << c.dstY << " block " << c.blockW << "x" << c.blockH
                                   << " from " << c.srcX << "," << c.srcY;
    }
}
