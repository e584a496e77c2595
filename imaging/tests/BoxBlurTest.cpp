/*
 * Compares the two box blurs with slow reference versions that add up each window afresh. Both
 * references blur rows first and columns second and cut each average to a whole byte in between,
 * so the fast code must round at the same points to match bit for bit. They differ at the borders:
 * the alpha blur counts pixels outside as zero, the ARGB blur repeats the edge pixel.
 */
#include "imaging/BoxBlur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using Buffer = std::vector<uint32_t>;

// Channel 0 is the lowest byte, channel 3 the highest, which holds alpha.
uint32_t byteOf(uint32_t p, int c)
{
    return (p >> (8 * c)) & 0xFF;
}

// Straightforward blurs, one division per pixel, to compare the running
// sums and tables against.
void referenceBlurAlpha(Buffer& px, int w, int h, int radius)
{
    // The radius is cut to the shorter side: 10 on a 3 x 7 picture becomes 3, giving a window of
    // 7.
    const int r = std::min({radius, w, h});
    const int n = 2 * r + 1;
    std::vector<uint32_t> rows(px.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t sum = 0;
            // Pixels outside add nothing, yet n stays the full window, which is what makes alpha
            // fade towards the border.
            for (int i = x - r; i <= x + r; ++i)
                if (i >= 0 && i < w)
                    sum += byteOf(px[y * w + i], 3);
            rows[y * w + x] = sum / n;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t sum = 0;
            for (int i = y - r; i <= y + r; ++i)
                if (i >= 0 && i < h)
                    sum += rows[i * w + x];
            // Only alpha is replaced; the colour bytes keep their old values even where alpha
            // drops.
            px[y * w + x] = (px[y * w + x] & 0xFFFFFF) | (sum / n) << 24;
        }
}

// The radius is not cut here. Even at 70000 a sum reaches only 140001 x 255, about 36 million,
// which fits in 32 bits.
void referenceBlurARGB(Buffer& px, int w, int h, int r)
{
    const uint32_t n = uint32_t(2 * r + 1);
    Buffer rows(px.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                uint32_t sum = 0;
                for (int i = x - r; i <= x + r; ++i)
                    sum += byteOf(px[y * w + std::clamp(i, 0, w - 1)], c);
                rows[y * w + x] |= (sum / n) << (8 * c);
            }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                uint32_t sum = 0;
                for (int i = y - r; i <= y + r; ++i)
                    sum += byteOf(rows[std::clamp(i, 0, h - 1) * w + x], c);
                out |= (sum / n) << (8 * c);
            }
            px[y * w + x] = out;
        }
}

// The standard fixes the output of mt19937, so a seed gives the same pixels on every platform and
// a failure can be repeated.
Buffer noise(int w, int h, unsigned seed)
{
    std::mt19937 gen(seed);
    Buffer px(size_t(w) * h);
    for (uint32_t& p : px)
        p = gen();
    return px;
}

}  // namespace

TEST(BoxBlurAlpha, OpaqueSquareFadesAtItsBorder)
{
    const int w = 10, h = 10;
    Buffer px(w * h, 0xFF336699);
    BoxBlurAlpha(px.data(), w, h, 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edgeX = x == 0 || x == w - 1;
            const bool edgeY = y == 0 || y == h - 1;
            // Two thirds of 255 at the edges, four ninths (170 x 2 / 3) at the corners.
            const uint32_t alpha = edgeX && edgeY ? 113 : edgeX || edgeY ? 170 : 255;
            // ASSERT stops at the first wrong pixel instead of reporting up to a hundred.
            ASSERT_EQ(px[y * w + x], alpha << 24 | 0x336699) << x << "," << y;
        }
}

TEST(BoxBlurAlpha, MatchesPlainAveragesAndClampsTheRadius)
{
    struct Case {
        int w, h, r;
    };
    // Radii inside, at and far beyond the picture's sides.
    const Case cases[] = {{17, 9, 1}, {17, 9, 4}, {5, 12, 5}, {3, 7, 10}, {6, 4, 100000}, {1, 1, 1}, {64, 3, 2}};
    unsigned seed = 1;
    for (const Case& c : cases) {
        Buffer px = noise(c.w, c.h, seed++);
        Buffer expected = px;
        referenceBlurAlpha(expected, c.w, c.h, c.r);
        BoxBlurAlpha(px.data(), c.w, c.h, c.r);
        EXPECT_EQ(px, expected) << c.w << "x" << c.h << " r " << c.r;
    }
    // A radius above the width blurs as the width itself.
    Buffer wide = noise(3, 8, 99), clamped = wide;
    BoxBlurAlpha(wide.data(), 3, 8, 50);
    BoxBlurAlpha(clamped.data(), 3, 8, 3);
    EXPECT_EQ(wide, clamped);
}

TEST(BoxBlurARGB, MatchesPlainAveragesWithRepeatedEdges)
{
    struct Case {
        int w, h, r;
    };
    // The largest radius lies beyond the quotient table: a plain division
    // takes over and must give the same bytes.
    const Case cases[] = {{17, 9, 1}, {17, 9, 4}, {5, 12, 5}, {3, 7, 10}, {4, 3, 70000}, {1, 1, 2}, {64, 3, 2}};
    unsigned seed = 100;
    for (const Case& c : cases) {
        Buffer px = noise(c.w, c.h, seed++);
        Buffer expected = px;
        referenceBlurARGB(expected, c.w, c.h, c.r);
        BoxBlurARGB(px.data(), c.w, c.h, c.r);
        EXPECT_EQ(px, expected) << c.w << "x" << c.h << " r " << c.r;
    }
}

TEST(BoxBlurARGB, SingleColourStaysAndZeroSizesDoNothing)
{
    // With repeated edges each window holds n equal bytes, and n x c / n is exactly c, so not even
    // the border may change.
    for (int r : {1, 3, 40}) {
        Buffer px(9 * 6, 0x80C0FFEE);
        BoxBlurARGB(px.data(), 9, 6, r);
        EXPECT_EQ(px, Buffer(9 * 6, 0x80C0FFEE)) << "r " << r;
    }
    // Random pixels make any stray write show up. The calls cover a zero radius in both blurs, a
    // zero width in one and a zero height in the other.
    Buffer px = noise(5, 5, 7);
    const Buffer before = px;
    BoxBlurARGB(px.data(), 5, 5, 0);
    BoxBlurARGB(px.data(), 0, 5, 2);
    BoxBlurAlpha(px.data(), 5, 5, 0);
    BoxBlurAlpha(px.data(), 5, 0, 3);
    EXPECT_EQ(px, before);
}
