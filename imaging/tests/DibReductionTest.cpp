/*
 * Builds pictures with a known number of colours or used indices and reduces them to 8, 4 and 1
 * bits, on both sides of each limit. A successful reduction must show the same colour at every
 * pixel, and the order of its palette is pinned as well. A refusal is told by the missing DIB,
 * with an error id only in some cases.
 */
#include "imaging/DibReduction.h"
#include "imaging/tests/DibBuilder.h"

#include <gtest/gtest.h>

namespace {

Rgb distinct(int k)
{
    // Gives a different colour for each k up to 65535: 255 is (255, 0, 7) and 256 is (0, 1, 7).
    // Blue stays 7, so none equals the black of unused palette entries.
    return {k & 0xFF, (k >> 8) & 0xFF, 7};
}

}  // namespace

TEST(ReduceDibTo256Colors, ExactlyAtTheLimitAndOneBeyond)
{
    // The picture has 50 x 7 = 350 pixels, enough for even 257 colours to all occur.
    for (int colours : {1, 200, 256, 257}) {
        Dib rgb = makeDib(50, 7, 24);
        // Numbering the pixels along the stored rows makes colour k first appear as the k-th
        // pixel, which is the palette order expected below.
        fill(rgb, [&](int x, int y) { return distinct((y * 50 + x) % colours); });
        int progressCalls = 0;
        DibResult reduced = ReduceDibTo256Colors(rgb, [&](int, int total) {
            ++progressCalls;
            EXPECT_EQ(total, 7);
        });
        if (colours > 256) {
            EXPECT_FALSE(reduced.dib);
            EXPECT_EQ(reduced.errorId, IDS_MORE_THAN_256_COLORS);
            EXPECT_EQ(progressCalls, 0) << "the counting pass reports nothing";
            continue;
        }
        ASSERT_TRUE(reduced.dib) << colours;
        EXPECT_EQ(reduced.dib->depth(), 8);
        EXPECT_EQ(progressCalls, 7);
        // Palette in order of first appearance (rows as stored), the rest 0.
        for (int k = 0; k < colours; ++k)
            ASSERT_EQ(entryAt(*reduced.dib, k), distinct(k)) << colours;
        for (int k = colours; k < 256; ++k)
            ASSERT_EQ(entryAt(*reduced.dib, k), Rgb(0, 0, 0));
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 50; ++x)
                ASSERT_EQ(colourAt(*reduced.dib, x, y), colourAt(rgb, x, y));
    }
}

TEST(ReduceDibTo16Colors, KeepsUsedEntriesInIndexOrder)
{
    // The 27 pixels run through all 16 or 17 indices at least once, so the second round is exactly
    // one over the limit.
    for (int used : {16, 17}) {
        Dib indexed = makeDib(9, 3, 8);  // odd width: the last byte holds one pixel
        for (int i = 0; i < 256; ++i)
            setEntry(indexed, i, {i, 255 - i, i / 2});
        // Indices 250, 240, ... used in falling order.
        fill(indexed, [&](int x, int y) { return 250 - 10 * ((y * 9 + x) % used); });
        DibResult reduced = ReduceDibTo16Colors(indexed);
        if (used > 16) {
            EXPECT_FALSE(reduced.dib);
            EXPECT_EQ(reduced.errorId, IDS_MORE_THAN_16_COLORS);
            continue;
        }
        ASSERT_TRUE(reduced.dib);
        EXPECT_EQ(reduced.dib->depth(), 4);
        // With 16 in use the indices run from 250 down to 250 - 150 = 100. Entry 0 must be old
        // entry 100, although the first pixel has index 250.
        for (int n = 0; n < 16; ++n)
            EXPECT_EQ(entryAt(*reduced.dib, n), entryAt(indexed, 100 + 10 * n));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 9; ++x)
                ASSERT_EQ(colourAt(*reduced.dib, x, y), colourAt(indexed, x, y));
    }
}

TEST(ReduceDibTo2Colors, TwoColoursOrASingleOne)
{
    Dib nibbles = makeDib(11, 2, 4);
    setEntry(nibbles, 3, {1, 2, 3});
    setEntry(nibbles, 12, {200, 100, 50});
    fill(nibbles, [](int x, int) { return x % 3 ? 12 : 3; });
    DibResult reduced = ReduceDibTo2Colors(nibbles);
    ASSERT_TRUE(reduced.dib);
    EXPECT_EQ(reduced.dib->depth(), 1);
    EXPECT_EQ(entryAt(*reduced.dib, 0), Rgb(1, 2, 3));
    EXPECT_EQ(entryAt(*reduced.dib, 1), Rgb(200, 100, 50));
    // Columns 0, 3 and 6 hold old index 3, now 0, and the others old index 12, now 1. The leftmost
    // pixel is the highest bit, giving 0 1 1 0 1 1 0 1.
    EXPECT_EQ(reduced.dib->row(1)[0], 0b01101101);

    fill(nibbles, [](int, int) { return 12; });
    reduced = ReduceDibTo2Colors(nibbles);
    ASSERT_TRUE(reduced.dib);
    EXPECT_EQ(entryAt(*reduced.dib, 0), Rgb(200, 100, 50));
    EXPECT_EQ(entryAt(*reduced.dib, 1), Rgb(0, 0, 0)) << "entry 1 stays black";

    // Indices 0, 1 and 2 are in use, one more than a single bit can tell apart.
    fill(nibbles, [](int x, int) { return x % 3; });
    reduced = ReduceDibTo2Colors(nibbles);
    EXPECT_FALSE(reduced.dib);
    // An id of 0 comes with a failure here, so callers must test the DIB and not the id.
    EXPECT_EQ(reduced.errorId, 0) << "no id for three colours";
}

TEST(ReduceDibToSmallestDepth, StopsAtTheDepthTheColoursNeed)
{
    // Pairs on either side of each limit: 2 and 3, 16 and 17, 256 and 257. The 40 x 9 = 360 pixels
    // below are enough for all of them to occur.
    const struct {
        int colours;
        int depth;  // 0: none
    } cases[] = {{2, 1}, {3, 4}, {16, 4}, {17, 8}, {256, 8}, {257, 0}};
    for (const auto& c : cases) {
        Dib rgb = makeDib(40, 9, 24);
        fill(rgb, [&](int x, int y) { return distinct((y * 40 + x) % c.colours); });
        std::optional<Dib> smallest = ReduceDibToSmallestDepth(rgb);
        if (!c.depth) {
            EXPECT_FALSE(smallest) << c.colours;
            continue;
        }
        ASSERT_TRUE(smallest) << c.colours;
        EXPECT_EQ(smallest->depth(), c.depth) << c.colours;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(colourAt(*smallest, x, y), colourAt(rgb, x, y)) << c.colours;
    }
    // A 4-bit source gives no result, even with few colours in it.
    EXPECT_FALSE(ReduceDibToSmallestDepth(makeDib(4, 4, 4)));
}
