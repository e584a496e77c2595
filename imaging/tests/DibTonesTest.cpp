/*
 * Checks the grey, inverted and black-and-white versions of small pictures with hand-set pixels
 * and palette entries. What changes depends on the depth: pixels, palette or both, and the tests
 * also pin what must stay, such as row padding, reserved bytes and the source. ProgressLog records
 * the callbacks, which count rows for true-colour pixels and palette entries where just the
 * palette is changed.
 */
#include "imaging/DibTones.h"
#include "imaging/tests/DibBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Slot i decides for colours nearest to VGA colour i: 1 turns them white, 0 black.
const BlackWhiteClasses kDefaultClasses = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 1, 1};

struct ProgressLog {
    std::vector<std::pair<int, int>> calls;
    // The callback keeps a pointer to this log, so the log must stay in place for as long as the
    // callback is used.
    DibProgress sink()
    {
        return [this](int index, int total) { calls.emplace_back(index, total); };
    }
    // True only for the calls (0, total) to (total - 1, total), once each and in order. The size
    // test keeps the indexing below within the vector.
    bool countsUpTo(int total) const
    {
        if (int(calls.size()) != total)
            return false;
        for (int i = 0; i < total; ++i)
            if (calls[size_t(i)] != std::make_pair(i, total))
                return false;
        return true;
    }
};

}  // namespace

TEST(GreyLevel, WeighsTheChannelsAndKeepsGreys)
{
    // The channels are weighted, with green counting most: a plain mean of these three would be
    // 80.
    EXPECT_EQ(GreyLevel(10, 200, 30), 124);
    EXPECT_EQ(GreyLevel(255, 0, 0), 76);
    EXPECT_EQ(GreyLevel(0, 0, 255), 28);
    // Rounding must not shift any grey, or a picture that is already grey would change.
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(GreyLevel(v, v, v), v);
}

TEST(GrayscaleDib, EachDepthTurnsGreyItsOwnWay)
{
    // 24 bits: an 8-bit picture on the grey ramp, progress per row.
    Dib rgb = makeDib(3, 2, 24);
    setRgb(rgb, 0, 0, {10, 200, 30});
    setRgb(rgb, 2, 1, {77, 77, 77});
    ProgressLog rows;
    DibResult grey = GrayscaleDib(rgb, rows.sink());
    ASSERT_TRUE(grey.dib);
    EXPECT_EQ(grey.dib->depth(), 8);
    EXPECT_EQ(grey.dib->row(0)[0], 124);
    EXPECT_EQ(grey.dib->row(1)[2], 77);
    // No pixel was set to 200, so this shows that the ramp fills the whole palette and not just
    // the greys in use.
    EXPECT_EQ(entryAt(*grey.dib, 200), Rgb(200, 200, 200));
    EXPECT_TRUE(rows.countsUpTo(2));

    // 8 bits: the pixels take the grey of their entry, the palette the ramp.
    Dib indexed = makeDib(2, 1, 8);
    setEntry(indexed, 5, {10, 200, 30});
    indexed.row(0)[0] = 5;
    grey = GrayscaleDib(indexed);
    ASSERT_TRUE(grey.dib);
    EXPECT_EQ(grey.dib->row(0)[0], 124);
    EXPECT_EQ(grey.dib->row(0)[1], 0);
    EXPECT_EQ(entryAt(*grey.dib, 124), Rgb(124, 124, 124));
    EXPECT_EQ(entryAt(indexed, 5), Rgb(10, 200, 30)) << "the source stays";

    // 4 bits: only the palette changes, progress per entry.
    Dib nibbles = makeDib(3, 1, 4);
    setEntry(nibbles, 9, {10, 200, 30});
    WriteIndex(nibbles.row(0), 1, 4, 9);
    ProgressLog entries;
    grey = GrayscaleDib(nibbles, entries.sink());
    ASSERT_TRUE(grey.dib);
    EXPECT_EQ(grey.dib->depth(), 4);
    // Sixteen entries cannot hold a ramp of 256 greys, so the pixel keeps index 9 and entry 9
    // itself becomes 124.
    EXPECT_EQ(ReadIndex(grey.dib->row(0), 1, 4), 9);
    EXPECT_EQ(entryAt(*grey.dib, 9), Rgb(124, 124, 124));
    EXPECT_TRUE(entries.countsUpTo(16));

    EXPECT_FALSE(GrayscaleDib(makeDib(8, 1, 1)).dib);
}

TEST(InvertDib, ComplementsPixelsOrPaletteButNotTheRest)
{
    Dib rgb = makeDib(3, 2, 24);  // rows of 9 bytes padded to 12
    rgb.row(0)[0] = 10;
    rgb.row(1)[8] = 255;
    // Three pixels take bytes 0 to 8 of a row, so byte 10 is padding.
    rgb.row(0)[10] = 0x5A;
    DibResult inverted = InvertDib(rgb);
    ASSERT_TRUE(inverted.dib);
    EXPECT_EQ(inverted.dib->row(0)[0], 245);
    EXPECT_EQ(inverted.dib->row(1)[8], 0);
    EXPECT_EQ(inverted.dib->row(1)[7], 255);
    EXPECT_EQ(inverted.dib->row(0)[10], 0x5A) << "row padding stays";

    for (int depth : {1, 4, 8}) {
        Dib indexed = makeDib(5, 1, depth);
        // The fourth byte is the reserved one and must come back as 77, while 1, 2, 3 become 254,
        // 253, 252.
        indexed.palette()[1] = platform::RGBQUAD{1, 2, 3, 77};
        indexed.row(0)[0] = 0x42;
        ProgressLog entries;
        inverted = InvertDib(indexed, entries.sink());
        ASSERT_TRUE(inverted.dib) << depth;
        EXPECT_EQ(inverted.dib->palette()[1], (platform::RGBQUAD{254, 253, 252, 77})) << depth;
        EXPECT_EQ(inverted.dib->palette()[0], (platform::RGBQUAD{255, 255, 255, 0})) << depth;
        // The index byte keeps its value at each depth; the picture changes through its palette
        // alone.
        EXPECT_EQ(inverted.dib->row(0)[0], 0x42) << depth;
        EXPECT_TRUE(entries.countsUpTo(1 << depth)) << depth;
    }
}

TEST(BlackWhiteDib, ClassifiesByTheNearestVgaColour)
{
    const struct {
        Rgb colour;
        bool white;
    } cases[] = {
        {{128, 128, 128}, true},  // VGA 7
        {{0, 0, 128}, false},     // VGA 4
        {{200, 190, 195}, true},  // nearest 192 grey
        {{250, 10, 5}, false},    // red
        {{240, 240, 20}, true},   // yellow
        {{20, 20, 20}, false},   {{255, 255, 255}, true},
    };
    const int n = int(std::size(cases));
    Dib rgb = makeDib(n, 1, 24);
    Dib indexed = makeDib(n, 1, 8);
    for (int i = 0; i < n; ++i) {
        setRgb(rgb, i, 0, cases[i].colour);
        // Spacing the entries by 3 keeps index and column apart, so taking one for the other would
        // give wrong colours.
        setEntry(indexed, 3 * i, cases[i].colour);
        indexed.row(0)[i] = uint8_t(3 * i);
    }
    // The same seven colours, once as pixels and once through a palette, must be classified alike.
    for (const Dib* src : {&rgb, &indexed}) {
        DibResult bw = BlackWhiteDib(*src, kDefaultClasses);
        ASSERT_TRUE(bw.dib);
        EXPECT_EQ(bw.dib->depth(), 1);
        EXPECT_EQ(entryAt(*bw.dib, 0), Rgb(0, 0, 0));
        EXPECT_EQ(entryAt(*bw.dib, 1), Rgb(255, 255, 255));
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(ReadIndex(bw.dib->row(0), i, 1), cases[i].white ? 1 : 0)
                << "depth " << src->depth() << " case " << i;
    }

    // The table decides: everything white.
    BlackWhiteClasses allWhite;
    allWhite.fill(1);
    DibResult bw = BlackWhiteDib(rgb, allWhite);
    ASSERT_TRUE(bw.dib);
    // Seven white pixels fill the upper seven bits; the eighth bit belongs to no pixel and stays
    // 0, which makes 0xFE.
    EXPECT_EQ(bw.dib->row(0)[0], 0xFE);
}
