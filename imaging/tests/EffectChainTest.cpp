/*
 * Runs ApplyEffectChain over small pictures whose pixel values encode their own coordinates, so a
 * pixel that moved or changed colour shows up in a plain comparison. The tests start from
 * allOff(), switch on what they examine and compare the result with values computed from the
 * coordinates. The tear test instead compares with a direct call of ApplyTornEdges. That works
 * only because fixedRandom() hands both runs the same number sequence.
 */
#include "imaging/EffectChain.h"
#include "imaging/StrokeAndShadow.h"
#include "imaging/TornEdges.h"
#include "imaging/tests/DibBuilder.h"
#include "settings/ImageEffectSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An opaque ARGB picture whose pixels name their place.
Dib picture(int w, int h)
{
    Dib argb = *Dib::allocate(w, h, 32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(argb.row(y));
        // Column goes to green and row to blue, so pixel (3, 2) is 0xFF000302. The coordinates
        // stay apart as long as both are below 256.
        for (int x = 0; x < w; ++x)
            row[x] = 0xFF000000u | uint32_t(x) << 8 | uint32_t(y);
    }
    return argb;
}

uint32_t at(const Dib& argb, int x, int y)
{
    return reinterpret_cast<const uint32_t*>(argb.row(y))[x];
}

ImageEffectSettings allOff()
{
    ImageEffectSettings s;
    // The master switch stays on while the four effects are off, so a test only has to enable the
    // effect it is about.
    s.enableFX = 1;
    s.dropShadow.enabled = s.stroke.enabled = s.tear.enabled = s.glare.enabled = 0;
    return s;
}

TearRandom fixedRandom()
{
    // The counter lives in the returned lambda, so a new generator starts over: 0, 7919, 15838,
    // 23757, 31676, then 39595 % 32768 = 6827. Values stay below 32768.
    return [n = 0]() mutable { return (n++ * 7919) % 32768; };
}

}  // namespace

TEST(ApplyEffectChain, DefaultShadowWidensTheCanvasByTheShadowsReach)
{
    ImageEffectSettings s = allOff();
    s.dropShadow.enabled = 1;  // angle 315, distance 5, size 5, opacity 0.75
    std::optional<Dib> out = ApplyEffectChain(picture(100, 100), s);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->width(), 110);
    ASSERT_EQ(out->height(), 110);
    // The picture lands at (2, 2): of the 10 added columns and rows, 2 lie left and above, 8 right
    // and below.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(at(*out, x + 2, y + 2), at(picture(1, 1), 0, 0) | uint32_t(x) << 8 | uint32_t(y));
    // The shadow reaches the last column and row, black and translucent.
    EXPECT_GT(at(*out, 109, 109) >> 24, 0u);
    EXPECT_LT(at(*out, 109, 109) >> 24, 255u);
    EXPECT_EQ(at(*out, 109, 109) & 0xFFFFFF, 0u);
}

TEST(ApplyEffectChain, MasterSwitchOffLeavesThePictureAsItIs)
{
    ImageEffectSettings s = allOff();
    s.dropShadow.enabled = s.stroke.enabled = s.tear.enabled = s.glare.enabled = 1;
    s.enableFX = 0;
    const Dib in = picture(30, 20);
    std::optional<Dib> out = ApplyEffectChain(picture(30, 20), s);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width(), 30);
    EXPECT_EQ(out->height(), 20);
    EXPECT_TRUE(sameBits(*out, in));
}

TEST(ApplyEffectChain, StrokeRingsThePictureOnItsOwnCanvas)
{
    ImageEffectSettings s = allOff();
    s.stroke.enabled = 1;
    s.stroke.radius = 2;
    s.stroke.color = 0xFF102030u;
    std::optional<Dib> out = ApplyEffectChain(picture(10, 6), s);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->width(), 14);
    ASSERT_EQ(out->height(), 10);
    // The box blur reaches the whole margin, corners included.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 14; ++x) {
            // The picture moves in by the radius, to columns 2 to 11 and rows 2 to 7.
            const bool inside = x >= 2 && x < 12 && y >= 2 && y < 8;
            ASSERT_EQ(at(*out, x, y), inside ? 0xFF000000u | uint32_t(x - 2) << 8 | uint32_t(y - 2) : 0xFF102030u)
                << x << "," << y;
        }
}

TEST(ApplyEffectChain, GlareLeavesTheTopRowAndTheMiddleBand)
{
    ImageEffectSettings s = allOff();
    s.glare.enabled = 1;
    const int h = 50;
    const Dib in = picture(8, h);
    std::optional<Dib> out = ApplyEffectChain(picture(8, h), s);
    ASSERT_TRUE(out);
    for (int y = 0; y < h; ++y) {
        // With h = 50 the rows 0 and 16 to 40 must be equal. Comparing the equality with this flag
        // also demands that rows 1 to 15 and 41 to 49 differ in each pixel.
        const bool untouched = y == 0 || (y >= h / 3 && y <= int(0.8 * h));
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(at(*out, x, y) == at(in, x, y), untouched) << x << "," << y;
    }
}

TEST(ApplyEffectChain, TearsWithTheGivenGenerator)
{
    ImageEffectSettings s = allOff();
    s.tear.enabled = 1;
    s.tear.uniform = 1;
    s.tear.sides = TearBottom | TearRight;
    std::optional<Dib> out = ApplyEffectChain(picture(40, 30), s, fixedRandom());
    ASSERT_TRUE(out);
    Dib expected = picture(40, 30);
    // The direct call takes max before min, and a new generator, because the first one has already
    // been advanced by the chain.
    ApplyTornEdges(reinterpret_cast<uint32_t*>(expected.row(0)), 40, 30, s.tear.max, s.tear.min, 0.0f, s.tear.size,
                   true, s.tear.sides, fixedRandom());
    EXPECT_TRUE(sameBits(*out, expected));
    // The bottom right corner, where the two torn sides meet, must be fully transparent.
    EXPECT_EQ(at(*out, 39, 29) >> 24, 0u);
}
