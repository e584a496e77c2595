/*
 * Feeds small bitmaps with known colours to CQuantizer and compares its leaves and palette with
 * values worked out by hand. Each test builds a DIB, calls BuildFromDIB, then checks the leaf
 * count before reading the palette, except where the leaf count is not the point. The constructor
 * takes the number of colours asked for and the number of bits per channel that the tree tells
 * apart. Colours sharing a leaf come out as their truncated average.
 */
#include "imaging/Quantizer.h"
#include "imaging/tests/DibFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <tuple>

namespace {

using Rgb = std::tuple<int, int, int>;

std::vector<std::array<uint8_t, 4>> palette(const CQuantizer& q, size_t entries)
{
    // The filler 0xEE shows which entries WritePalette left alone. The call gets no length, so the
    // table must be large enough for whatever it writes.
    std::vector<platform::RGBQUAD> table(entries, platform::RGBQUAD{0xEE, 0xEE, 0xEE, 0xEE});
    q.WritePalette(table.data());
    std::vector<std::array<uint8_t, 4>> out(entries);
    for (size_t i = 0; i < entries; ++i)
        out[i] = {table[i].rgbBlue, table[i].rgbGreen, table[i].rgbRed, table[i].rgbReserved};
    return out;
}

Rgb rgbOf(const std::array<uint8_t, 4>& e)
{
    // Palette entries are stored blue first; the tests compare in the order red, green, blue.
    return {e[2], e[1], e[0]};
}

// Sixteen colours that split at the root and again one level down, listed in
// the order the tree visits its leaves (child index 4 r + 2 g + b per level).
Rgb sixteenColour(int k)
{
    // The three bits of idx choose the root's child and sub adds bit 6 of red for the next level.
    // For k = 5, idx is 2 and sub is 1, which gives (64, 128, 0).
    const int idx = k / 2, sub = k % 2;
    return {((idx >> 2) & 1) * 128 + sub * 64, ((idx >> 1) & 1) * 128, (idx & 1) * 128};
}

}  // namespace

TEST(CQuantizer, DistinctColoursPassThroughWithoutMerging)
{
    // 200 colours with distinct top 7 bits: the palette holds exactly them.
    DibFixture dib(20, 10, 24);
    std::set<Rgb> expected;
    uint32_t seed = 12345;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            Rgb c;
            // Draws again on a duplicate, so there are exactly 200 colours. The mask 0xFE clears
            // the bit that a tree of depth 7 cannot see, and the fixed seed gives the same colours
            // on every run.
            do {
                seed = seed * 1103515245u + 12345u;
                c = {int((seed >> 8) & 0xFE), int((seed >> 16) & 0xFE), int((seed >> 24) & 0xFE)};
            } while (expected.count(c));
            expected.insert(c);
            dib.setRGB(x, y, uint8_t(std::get<0>(c)), uint8_t(std::get<1>(c)), uint8_t(std::get<2>(c)));
        }
    }
    CQuantizer q(256, 7);
    ASSERT_EQ(q.BuildFromDIB(dib.header.data(), dib.bits.data()), 1);
    ASSERT_EQ(q.GetLeafCount(), 200u);
    std::set<Rgb> got;
    for (const auto& e : palette(q, 200)) {
        got.insert(rgbOf(e));
        EXPECT_EQ(e[3], 0) << "24-bit pixels carry alpha 0";
    }
    EXPECT_EQ(got, expected);
}

TEST(CQuantizer, ColoursDifferingInTheLowestBitShareALeaf)
{
    DibFixture dib(3, 1, 24);
    dib.setRGB(0, 0, 11, 21, 31);
    dib.setRGB(1, 0, 11, 21, 31);
    dib.setRGB(2, 0, 10, 20, 30);
    CQuantizer q(256, 7);
    ASSERT_EQ(q.BuildFromDIB(dib.header.data(), dib.bits.data()), 1);
    ASSERT_EQ(q.GetLeafCount(), 1u);
    // Depth 7 ignores the lowest bit: 11 and 10 both become 5 when shifted right by one. The red
    // sum is 11 + 11 + 10 = 32, and 32 / 3 is cut to 10.
    EXPECT_EQ(rgbOf(palette(q, 1)[0]), Rgb(10, 20, 30));  // 32 / 3, 62 / 3, 92 / 3
}

TEST(CQuantizer, FewerThanSixteenRequestedFoldsLeavesIntoWeightedAverages)
{
    // Colour k appears k + 1 times; 16 leaves fold into 8 runs of two.
    DibFixture dib(136, 1, 24);
    int x = 0;
    for (int k = 0; k < 16; ++k) {
        const auto [r, g, b] = sixteenColour(k);
        for (int n = 0; n <= k; ++n)
            dib.setRGB(x++, 0, uint8_t(r), uint8_t(g), uint8_t(b));
    }
    CQuantizer q(8, 7);
    ASSERT_EQ(q.BuildFromDIB(dib.header.data(), dib.bits.data()), 1);
    ASSERT_EQ(q.GetLeafCount(), 16u) << "asked for 8, the tree still keeps 16 leaves";
    const auto got = palette(q, 8);
    for (int j = 0; j < 8; ++j) {
        const auto [r0, g0, b0] = sixteenColour(2 * j);
        const auto [r1, g1, b1] = sixteenColour(2 * j + 1);
        // Colour k has weight k + 1. For j = 1 the colours (0, 0, 128) and (64, 0, 128) weigh 3
        // and 4, so red is 64 x 4 / 7 = 36 and the entry is (36, 0, 128).
        const int w0 = 2 * j + 1, w1 = 2 * j + 2;
        EXPECT_EQ(rgbOf(got[j]), Rgb((r0 * w0 + r1 * w1) / (w0 + w1), (g0 * w0 + g1 * w1) / (w0 + w1),
                                     (b0 * w0 + b1 * w1) / (w0 + w1)))
            << "entry " << j;
    }
}

TEST(CQuantizer, FewerLeavesThanRequestedAreWrittenAsTheyAre)
{
    DibFixture dib(5, 1, 24);
    for (int k = 0; k < 5; ++k) {
        // Steps of three give colours 0, 3, 6, 9 and 12, already in leaf order, so entry k can be
        // compared directly.
        const auto [r, g, b] = sixteenColour(3 * k);
        dib.setRGB(k, 0, uint8_t(r), uint8_t(g), uint8_t(b));
    }
    CQuantizer q(8, 7);
    ASSERT_EQ(q.BuildFromDIB(dib.header.data(), dib.bits.data()), 1);
    const auto got = palette(q, 8);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(rgbOf(got[k]), sixteenColour(3 * k));
    EXPECT_EQ(got[5][0], 0xEE) << "entries beyond the leaves are not written";
}

TEST(CQuantizer, MergingFoldsTheDeepestNodeMadeLast)
{
    // Sixteen leaves, then a seventeenth colour that shares all but the last
    // tree level with the first one. Merging walks the deepest level's list
    // from the node made last: single-child nodes fold without losing a
    // colour until the first colour's node folds its two leaves into one.
    DibFixture dib(20, 1, 24);
    for (int k = 0; k < 16; ++k) {
        const auto [r, g, b] = sixteenColour(k);
        dib.setRGB(k, 0, uint8_t(r), uint8_t(g), uint8_t(b));
    }
    // The value 2 is bit 1 of blue, the last bit that depth 7 looks at, so this colour parts from
    // black only at the deepest level.
    for (int x = 16; x < 20; ++x)
        dib.setRGB(x, 0, 0, 0, 2);
    CQuantizer q(16, 7);
    ASSERT_EQ(q.BuildFromDIB(dib.header.data(), dib.bits.data()), 1);
    ASSERT_EQ(q.GetLeafCount(), 16u);
    const auto got = palette(q, 16);
    // One black pixel and four with blue 2 share the leaf: the sum 8 over 5 pixels is cut to 1.
    EXPECT_EQ(rgbOf(got[0]), Rgb(0, 0, 8 / 5));
    for (int k = 1; k < 16; ++k)
        EXPECT_EQ(rgbOf(got[k]), sixteenColour(k)) << "entry " << k;
}

TEST(CQuantizer, PaletteDepthsReadIndicesAndAlphaFromTheColourTable)
{
    struct Case {
        int depth;
        std::vector<int> indices;
    };
    const Case cases[] = {
        {1, {1, 0, 1, 1, 0, 1, 0, 1, 1}},  // 9 pixels: bit 7 first, two bytes used
        {4, {3, 1, 2, 3, 3}},              // odd width: high nibble first
        {8, {200, 7, 7, 200, 13}},
    };
    for (const Case& c : cases) {
        DibFixture dib(int(c.indices.size()), 2, c.depth);
        const int entries = 1 << c.depth;
        // Green is 255 - i, so different indices have different colours and the leaf count equals
        // the number of indices used. The reserved byte is i, which is why alpha can be checked as
        // 255 minus green.
        for (int i = 0; i < entries; ++i)
            dib.setEntry(i, uint8_t(i * 8 % 256), uint8_t(255 - i), uint8_t(i * 40 % 256), uint8_t(i));
        std::set<Rgb> expected;
        for (int y = 0; y < 2; ++y) {
            for (size_t x = 0; x < c.indices.size(); ++x) {
                const int v = c.indices[x];
                // Both rows get the same pixels, so a reader that steps wrongly from row to row
                // would meet other indices.
                uint8_t* row = dib.row(y);
                // Packs as the format does: at 1 bit, pixel 8 goes to bit 7 of the second byte; at
                // 4 bits, even pixels take the high nibble. The |= needs bits that start at zero.
                if (c.depth == 8)
                    row[x] = uint8_t(v);
                else if (c.depth == 4)
                    row[x / 2] |= uint8_t(x % 2 ? v : v << 4);
                else
                    row[x / 8] |= uint8_t(v << (7 - x % 8));
                expected.insert({v * 8 % 256, 255 - v, v * 40 % 256});
            }
        }
        CQuantizer q(256, 8);
        ASSERT_EQ(q.BuildFromDIB(dib.header.data(), dib.bits.data()), 1) << c.depth;
        ASSERT_EQ(q.GetLeafCount(), expected.size()) << c.depth;
        std::set<Rgb> got;
        for (const auto& e : palette(q, expected.size())) {
            got.insert(rgbOf(e));
            EXPECT_EQ(e[3], 255 - e[1]) << "alpha is the entry's reserved byte";
        }
        EXPECT_EQ(got, expected) << c.depth;
    }
}

TEST(CQuantizer, UnsupportedDepthsAddNothing)
{
    for (int depth : {2, 16, 32}) {
        DibFixture dib(4, 4, depth);
        // The pixels are not zero, so an empty tree means that the depth was refused, not that the
        // picture was blank.
        std::fill(dib.bits.begin(), dib.bits.end(), 0x80);
        CQuantizer q(256, 7);
        EXPECT_EQ(q.BuildFromDIB(dib.header.data(), dib.bits.data()), 0) << depth;
        EXPECT_EQ(q.GetLeafCount(), 0u) << depth;
    }
}

TEST(CQuantizer, SumsOfOneHugeLeafDoNotWrap)
{
    // 17.2 million white pixels in one leaf: 255 x count exceeds 32 bits.
    DibFixture dib(4200, 4100, 1);
    dib.setEntry(0, 0, 0, 0);
    dib.setEntry(1, 255, 255, 255, 255);
    std::fill(dib.bits.begin(), dib.bits.end(), 0xFF);
    CQuantizer q(256, 7);
    ASSERT_EQ(q.BuildFromDIB(dib.header.data(), dib.bits.data()), 1);
    ASSERT_EQ(q.GetLeafCount(), 1u);
    const auto got = palette(q, 1);
    EXPECT_EQ(rgbOf(got[0]), Rgb(255, 255, 255));
    // Alpha is summed like the colours and must not wrap either.
    EXPECT_EQ(got[0][3], 255);
}
