/*
 * Checks a colour quantizer that rewrites 24-bit pixels in place, from its sampling step alone up
 * to exact results for a whole picture. The picture tests share one pattern: fill a buffer of
 * padded rows, run ReducePixels over it, then read the same buffer again, so the expected colours
 * come from the source tables and not from the pixels. Memory holds blue, green, red while the
 * tuples start with red, so byte 2 pairs with the first tuple member.
 */
#include "imaging/NeuQuantizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

using Rgb = std::tuple<int, int, int>;

size_t paddedStride(int width)
{
    // Rounds the row up to whole 32-bit words: 3 pixels take 9 bytes and give 103 / 32 * 4 = 12,
    // and 97 pixels take 291 bytes and give 292.
    return (size_t(width) * 24 + 31) / 32 * 4;
}

std::set<Rgb> coloursOf(const std::vector<uint8_t>& pixels, int width, int height, size_t stride)
{
    // The set drops duplicates and iterates in ascending order, so what is built from it depends
    // on which colours occur, not on where they lie.
    std::set<Rgb> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixels.data() + size_t(y) * stride + 3 * size_t(x);
            out.insert({p[2], p[1], p[0]});
        }
    return out;
}

}  // namespace

TEST(NeuQuantizer, StepAvoidsPrimesThatDivideTheLength)
{
    struct Case {
        uint64_t length;
        size_t step;
    };
    // The expected steps show the order in which the primes are tried: 499, 491, 487, then 503. A
    // wrapped walk whose step shares the factor 499 with the length would reach just a fraction of
    // the positions. The last length skips 491 as a factor, so the second prime is already good
    // there.
    const Case cases[] = {
        {300, 3 * 499},
        {3 * 499, 3 * 491},
        {3 * 499 * 491, 3 * 487},
        {3ull * 499 * 491 * 487, 3 * 503},
        {3ull * 499 * 487, 3 * 491},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NeuQuantizer::SampleStep(c.length), c.step) << c.length;
}

TEST(NeuQuantizer, TinyPictureMapsToTheNearestGreyOfTheUntrainedNetwork)
{
    // 9 pixels at sampling factor 10: nothing is learnt, the network stays the
    // grey ramp, and the nearest grey by |db| + |dg| + |dr| is the median.
    const int w = 3, h = 3;
    const size_t stride = paddedStride(w);
    // The fill value marks the 3 spare bytes of each 12-byte row, which are checked at the end.
    std::vector<uint8_t> pixels(stride * h, 0xA5);
    const Rgb colours[9] = {{10, 200, 30}, {0, 0, 0},     {255, 255, 255}, {1, 2, 3},    {250, 5, 100},
                            {77, 77, 77},  {0, 255, 128}, {90, 40, 60},    {3, 250, 249}};
    for (int i = 0; i < 9; ++i) {
        uint8_t* p = pixels.data() + size_t(i / 3) * stride + 3 * size_t(i % 3);
        p[0] = uint8_t(std::get<2>(colours[i]));
        p[1] = uint8_t(std::get<1>(colours[i]));
        p[2] = uint8_t(std::get<0>(colours[i]));
    }
    NeuQuantizer().ReducePixels(pixels.data(), w, h, true, 10);
    for (int i = 0; i < 9; ++i) {
        const auto [r, g, b] = colours[i];
        int c[3] = {r, g, b};
        // The middle value minimises the sum of distances: (10, 200, 30) goes to grey 30 at 20 +
        // 170 + 0 = 190, while grey 31 would cost 191.
        std::sort(c, c + 3);
        const uint8_t* p = pixels.data() + size_t(i / 3) * stride + 3 * size_t(i % 3);
        EXPECT_EQ(Rgb(p[2], p[1], p[0]), Rgb(c[1], c[1], c[1])) << "pixel " << i;
    }
    for (int y = 0; y < h; ++y)
        for (size_t k = 3 * w; k < stride; ++k)
            EXPECT_EQ(pixels[size_t(y) * stride + k], 0xA5) << "row fill bytes stay";
}

TEST(NeuQuantizer, LearnsTheColoursOfAFewColourPicture)
{
    // Six flat colours in bands: each must come back within a few units.
    const int w = 120, h = 90;
    const size_t stride = paddedStride(w);
    std::vector<uint8_t> pixels(stride * h, 0);
    const Rgb bands[6] = {{200, 30, 40}, {20, 180, 60}, {30, 40, 220}, {250, 250, 250}, {5, 5, 5}, {128, 100, 0}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Six bands of 20 columns cover the width of 120 exactly, so x / 20 stays within 0 to
            // 5.
            const auto [r, g, b] = bands[x / 20];
            uint8_t* p = pixels.data() + size_t(y) * stride + 3 * size_t(x);
            p[0] = uint8_t(b);
            p[1] = uint8_t(g);
            p[2] = uint8_t(r);
        }
    NeuQuantizer().ReducePixels(pixels.data(), w, h, true, 10);
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 3) {
            const auto [r, g, b] = bands[x / 20];
            const uint8_t* p = pixels.data() + size_t(y) * stride + 3 * size_t(x);
            // The limit of 6 is for the three channel differences added together, not for one
            // channel.
            EXPECT_LE(std::abs(p[2] - r) + std::abs(p[1] - g) + std::abs(p[0] - b), 6) << x << "," << y;
        }
}

TEST(NeuQuantizer, GoldenPaletteOfAFixedPicture)
{
    // A smooth two-axis gradient with a few hard-coloured blocks, 97 x 61
    // (rows padded). The reduced picture's colours pin the whole algorithm:
    // any change in learning order, rounding or the search shows here.
    const int w = 97, h = 61;
    const size_t stride = paddedStride(w);
    std::vector<uint8_t> pixels(stride * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = pixels.data() + size_t(y) * stride + 3 * size_t(x);
            p[0] = uint8_t(x * 255 / (w - 1));
            p[1] = uint8_t(y * 255 / (h - 1));
            p[2] = uint8_t((x * 7 + y * 13) % 256);
            // Blocks are 16 pixels square and every fifth diagonal of them gets the flat colour,
            // which puts hard edges into the gradient.
            if ((x / 16 + y / 16) % 5 == 0) {
                p[0] = 20;
                p[1] = 200;
                p[2] = 90;
            }
        }
    NeuQuantizer().ReducePixels(pixels.data(), w, h, true, 10);
    const std::set<Rgb> colours = coloursOf(pixels, w, h, stride);
    // Each step depends on the one before, so the hash needs the set's fixed order. The unsigned
    // product wraps modulo 2^64 by definition.
    uint64_t hash = 1469598103934665603ull;
    for (const auto& [r, g, b] : colours)
        for (int v : {r, g, b})
            hash = (hash ^ uint64_t(v)) * 1099511628211ull;
    const uint8_t* corner = pixels.data() + size_t(h - 1) * stride + 3 * size_t(w - 1);
    // Pixel (40, 50) lies in block column 2 and row 3, whose sum 5 selects the flat colour, and
    // that must survive exactly. The corner (96, 60) has the sum 9 and so belongs to the gradient.
    const uint8_t* block = pixels.data() + 50 * stride + 3 * 40;
    EXPECT_EQ(colours.size(), 241u);
    EXPECT_EQ(hash, 1415298986041008462ull);
    EXPECT_EQ(Rgb(corner[2], corner[1], corner[0]), Rgb(123, 248, 225));
    EXPECT_EQ(Rgb(block[2], block[1], block[0]), Rgb(90, 200, 20));
}
