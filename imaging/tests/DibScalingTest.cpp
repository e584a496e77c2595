/*
 * Checks the scaling functions against a slow shrink written here, against each other and against
 * hand-worked pixels. The reference first picks the kept rows and columns in single precision,
 * then averages each kept pixel with its neighbours where the rule asks for it. Random pictures
 * make a wrong line or rounding show up as a different byte. The whole-factor enlargement and the
 * palette expansion are checked pixel by pixel, and ScaleDib is compared with the same steps done
 * one after another.
 */
#include "imaging/DibScaling.h"

#include "imaging/DibReduction.h"
#include "imaging/tests/DibBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A straightforward shrink to compare against: the dropped lines first, as a
// set (line trunc(c x ratio - 1) for c = 1, 2, ..., ratio = from / (from - to)
// in single precision), then every kept line in order, blended with the
// next line when that one is dropped or is the last.
struct KeptLine {
    int index;
    // Set when line index + 1 is averaged into this one; that line must exist.
    bool blendNext;
};

std::vector<KeptLine> keptLines(int from, int to)
{
    std::vector<bool> dropped(size_t(from), false);
    // Equal sizes drop nothing and would divide by zero in the ratio.
    if (from != to) {
        const float ratio = float(from) / float(from - to);
        for (int c = 1;; ++c) {
            // The float arithmetic has to stay as it is: double or integer steps would drop other
            // lines for some sizes. The ratio is at least 1 when shrinking, so t is never negative
            // and the loop ends.
            const int t = int(float(c) * ratio - 1.0f);
            if (t >= from)
                break;
            dropped[size_t(t)] = true;
        }
    }
    std::vector<KeptLine> kept;
    for (int i = 0; i < from; ++i)
        if (!dropped[size_t(i)])
            kept.push_back({i, i == from - 2 || (i + 1 < from && dropped[size_t(i) + 1])});
    return kept;
}

Dib referenceShrink(const Dib& src, int width, int height)
{
    Dib dst = makeDib(width, height, 24);
    const std::vector<KeptLine> rows = keptLines(src.height(), height);
    const std::vector<KeptLine> columns = keptLines(src.width(), width);
    EXPECT_EQ(rows.size(), size_t(height));
    EXPECT_EQ(columns.size(), size_t(width));
    // The size checks above do not stop the test, so the loops are also bounded by the target's
    // size; surplus lines cannot write outside it.
    for (size_t oy = 0; oy < rows.size() && oy < size_t(height); ++oy) {
        const int y0 = rows[oy].index;
        // Without a row blend both rows are the same one, and the averages below then leave the
        // vertical direction unchanged: (a + a) / 2 is a.
        const int y1 = rows[oy].blendNext ? y0 + 1 : y0;
        for (size_t ox = 0; ox < columns.size() && ox < size_t(width); ++ox) {
            const int x0 = columns[ox].index;
            uint8_t* out = dst.row(int(oy)) + 3 * ox;
            for (int c = 0; c < 3; ++c) {
                const int a = src.row(y0)[3 * x0 + c];
                const int b = src.row(y1)[3 * x0 + c];
                if (columns[ox].blendNext) {
                    const int a2 = src.row(y0)[3 * (x0 + 1) + c];
                    const int b2 = src.row(y1)[3 * (x0 + 1) + c];
                    // All four are summed before the one division. For a = 1, a2 = 0, b = 1, b2 =
                    // 2 this gives 4 / 4 = 1, while halving each pair first would give 0 and 1,
                    // then 0.
                    out[c] = uint8_t((a + a2 + b + b2) / 4);
                } else {
                    out[c] = uint8_t((a + b) / 2);
                }
            }
        }
    }
    return dst;
}

// The same seed gives the same picture, as seed is a copy that the lambda advances. The lowest
// byte of each step is left out because the low bits of such a generator repeat after few steps.
Dib noise(int width, int height, uint32_t seed)
{
    Dib dib = makeDib(width, height, 24);
    fill(dib, [&](int, int) {
        seed = seed * 1664525u + 1013904223u;
        return Rgb(int(seed >> 24), int((seed >> 16) & 0xFF), int((seed >> 8) & 0xFF));
    });
    return dib;
}

// Compares the colours shown, so row padding and the order of palette entries do not matter. The
// size test comes first to keep the reads inside both pictures.
bool samePixels(const Dib& a, const Dib& b)
{
    if (a.width() != b.width() || a.height() != b.height() || a.depth() != b.depth())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (colourAt(a, x, y) != colourAt(b, x, y))
                return false;
    return true;
}

}  // namespace

TEST(ShrinkImage24, AgreesWithAStraightforwardShrink)
{
    // Equal sizes, two thirds, primes, one pixel, and sizes whose single-
    // precision ratios drop another line than exact arithmetic would.
    const int sides[][2] = {{1, 1},  {2, 1},   {2, 2},   {3, 2},     {7, 7},     {13, 2}, {15, 4},
                            {26, 4}, {97, 89}, {101, 7}, {150, 100}, {151, 150}, {64, 1}, {211, 199}};
    uint32_t seed = 1;
    // Every width pair meets every height pair, 14 x 14 combinations, so each direction is also
    // tried with the other one unchanged.
    for (const auto& across : sides)
        for (const auto& down : sides) {
            const Dib src = noise(across[0], down[0], seed++);
            DibResult shrunk = ShrinkImage24(src, across[1], down[1]);
            ASSERT_TRUE(shrunk.dib);
            ASSERT_TRUE(samePixels(*shrunk.dib, referenceShrink(src, across[1], down[1])))
                << across[0] << "x" << down[0] << " -> " << across[1] << "x" << down[1];
        }
}

TEST(ShrinkImage24, SinglePrecisionRatiosArePinned)
{
    // 13 -> 2: the ratio 13 / 11 in single precision gives 11 x ratio - 1 =
    // 11.999999, so column 11 is dropped and column 12 kept (exact arithmetic
    // would keep 11). Column 5 blends with 6, the last column with itself.
    Dib src = makeDib(13, 1, 24);
    // Red is ten times the column, so the result tells which columns it came from: (50 + 60) / 2 =
    // 55 is columns 5 and 6, and 120 is column 12 alone.
    fill(src, [](int x, int) { return Rgb(10 * x, 0, 0); });
    DibResult shrunk = ShrinkImage24(src, 2, 1);
    ASSERT_TRUE(shrunk.dib);
    EXPECT_EQ(rgbAt(*shrunk.dib, 0, 0), Rgb(55, 0, 0));
    EXPECT_EQ(rgbAt(*shrunk.dib, 1, 0), Rgb(120, 0, 0));
}

TEST(ShrinkImage24, SameSizeBlendsOnlyTheLinesBeforeTheLast)
{
    Dib src = noise(6, 5, 99);
    DibResult same = ShrinkImage24(src, 6, 5);
    ASSERT_TRUE(same.dib);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            // Row 3 of 5 and column 4 of 6 come just before the last line and blend even at equal
            // size.
            if (y == 3 || x == 4)
                continue;
            EXPECT_EQ(rgbAt(*same.dib, x, y), rgbAt(src, x, y)) << x << "," << y;
        }
    // Stored row 3 is the row second from the top: blended with the top row.
    const auto [r0, g0, b0] = rgbAt(src, 0, 3);
    const auto [r1, g1, b1] = rgbAt(src, 0, 4);
    EXPECT_EQ(rgbAt(*same.dib, 0, 3), Rgb((r0 + r1) >> 1, (g0 + g1) >> 1, (b0 + b1) >> 1));
}

TEST(ScaleDib, ReplicatesWholeFactorsAndShrinksTheRest)
{
    Dib indexed = makeDib(100, 100, 8);
    for (int i = 0; i < 256; ++i)
        setEntry(indexed, i, {i, i / 2, 255 - i});
    fill(indexed, [](int x, int y) { return (x * 3 + y * 7) % 256; });

    DibResult doubled = ScaleDib(indexed, 200, 200);
    ASSERT_TRUE(doubled.dib);
    EXPECT_EQ(doubled.dib->depth(), 8) << "whole factors keep the depth and palette";
    // Samples the picture; the odd steps reach both the first and the second copy of doubled rows
    // and columns.
    for (int y = 0; y < 200; y += 13)
        for (int x = 0; x < 200; x += 7)
            ASSERT_EQ(doubled.dib->row(y)[x], indexed.row(y / 2)[x / 2]);

    // 150: replicated to 200, then every fourth row and column dropped
    // (ratio 4: lines 3, 7, 11, ...); each kept line before a dropped one
    // blends with it. Back at 8 bits while the blends leave 256 colours.
    DibResult scaled = ScaleDib(indexed, 150, 150);
    ASSERT_TRUE(scaled.dib);
    EXPECT_EQ(scaled.dib->width(), 150);
    EXPECT_EQ(scaled.dib->height(), 150);
    // The expected picture takes the same route by hand: double, shrink to 150, then reduce.
    const Dib replicated = *ReplicatePixels(indexed, 2, 2).dib;
    const Dib expected = *ShrinkImage24(replicated, 150, 150).dib;
    const std::optional<Dib> expected8 = ReduceDibTo256Colors(expected).dib;
    ASSERT_TRUE(expected8);
    EXPECT_TRUE(samePixels(*scaled.dib, *expected8));

    // A palette picture that still fits 256 colours comes back at 8 bits.
    Dib twoColours = makeDib(10, 10, 1);
    setEntry(twoColours, 1, {255, 255, 255});
    // Going from 10 to 5 has ratio 2 and drops columns 1, 3, 5, 7 and 9. White column 4 blends
    // with column 5, so a colour outside the two-entry palette arises and 1 bit would no longer
    // do.
    fill(twoColours, [](int x, int) { return x < 5 ? 1 : 0; });
    DibResult halved = ScaleDib(twoColours, 5, 5);
    ASSERT_TRUE(halved.dib);
    EXPECT_EQ(halved.dib->depth(), 8);
}

TEST(ScaleDib, RefusesEmptySizes)
{
    const Dib src = noise(10, 10, 5);
    // A valid size first shows that the source itself can be scaled, so the refusals below come
    // from the sizes.
    DibResult shrunk = ScaleDib(src, 7, 3);
    ASSERT_TRUE(shrunk.dib);
    EXPECT_EQ(shrunk.dib->depth(), 24) << "true-colour pictures stay at 24 bits";
    for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-5, 10}}) {
        DibResult scaled = ScaleDib(src, w, h);
        EXPECT_FALSE(scaled.dib) << w << "x" << h;
    }
}

TEST(ReplicatePixels, RepeatsPixelsAtEveryDepth)
{
    for (int depth : {1, 4, 8, 24}) {
        Dib src = makeDib(5, 3, depth);
        if (depth == 24)
            fill(src, [](int x, int y) { return Rgb(x, y, x + y); });
        else
            fill(src, [&](int x, int y) { return (x + y) % (1 << std::min(depth, 4)); });
        // Different factors on a 5 by 3 picture: swapped, they would give 10 by 9 instead of 15 by
        // 6.
        DibResult big = ReplicatePixels(src, 3, 2);
        ASSERT_TRUE(big.dib) << depth;
        EXPECT_EQ(big.dib->width(), 15);
        EXPECT_EQ(big.dib->height(), 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 15; ++x)
                ASSERT_EQ(colourAt(*big.dib, x, y), colourAt(src, x / 3, y / 2)) << depth;
    }
}

TEST(ExpandDibTo24Bit, PaletteColoursBecomePixels)
{
    for (int depth : {1, 4, 8}) {
        Dib src = makeDib(9, 2, depth);
        for (int i = 0; i < (1 << depth); ++i)
            setEntry(src, i, {i * 7 % 256, 255 - i, i});
        fill(src, [&](int x, int y) { return (x * 5 + y) % (1 << depth); });
        DibResult expanded = ExpandDibTo24Bit(src);
        ASSERT_TRUE(expanded.dib);
        EXPECT_EQ(expanded.dib->depth(), 24);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 9; ++x)
                ASSERT_EQ(rgbAt(*expanded.dib, x, y), colourAt(src, x, y)) << depth;
    }
    // A 24-bit source is refused rather than copied.
    EXPECT_FALSE(ExpandDibTo24Bit(makeDib(2, 2, 24)).dib);
}
