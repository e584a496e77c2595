/*
 * Pins down how the line of a torn edge is generated and how it cuts a picture. TearProfile runs
 * on a scripted number source, so starts, steps and bounds can be worked out by hand.
 * ApplyTornEdges is then compared with a line from TearProfile itself, which holds only while both
 * calls get the same settings and the same numbers. The last case puts guard pixels around the
 * picture to catch writes outside it.
 */
#include "imaging/TornEdges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Every draw gives the same number, so the start of a line is known beforehand: lo + value mod (hi
// - lo + 1).
TearRandom constantRandom(int value)
{
    return [value] { return value; };
}

std::vector<int> profile(int count, int extent, float max, float min, int size, bool uniform, const TearRandom& random,
                         int* largest = nullptr)
{
    // -1 lies below every range expected here, so an element that TearProfile left unwritten would
    // fail the checks.
    std::vector<int> values(size_t(count), -1);
    const int top = TearProfile(values.data(), count, extent, max, min, 0.0f, size, uniform, random);
    if (largest)
        *largest = top;
    return values;
}

}  // namespace

TEST(TearProfile, UniformTeethFallThreeThenRiseAndFallSix)
{
    // lo = 500, hi = 990, start = 500 + 100 mod 491 = 600: far from both.
    int largest = 0;
    const std::vector<int> v = profile(40, 1000, 0.99f, 0.5f, 3, true, constantRandom(100), &largest);
    ASSERT_EQ(v[0], 600);
    std::vector<int> steps;
    for (size_t i = 1; i < v.size(); ++i)
        steps.push_back(v[i] - v[i - 1]);
    for (size_t i = 0; i < steps.size(); ++i) {
        // -1 x 3, then +1 x 6 and -1 x 6 in turn.
        const int expected = i < 3 ? -1 : ((i - 3) / 6) % 2 == 0 ? 1 : -1;
        ASSERT_EQ(steps[i], expected) << "step " << i;
    }
    // Three falls take 600 to 597, six rises reach 603 and six falls return to 597, so the peak is
    // 603.
    EXPECT_EQ(largest, 603);
}

TEST(TearProfile, StaysBetweenMinAndMaxOfTheExtent)
{
    // 0.95 and 0.99 of 100 in single precision give lo 94 and hi 99.
    struct Case {
        int random, start;
    };
    // Six values are possible, 94 to 99, so a draw of 5 starts at the top and 6 wraps round to 94.
    // A tooth of 20 is wider than that range, which makes the line reach both bounds.
    for (const Case c : {Case{0, 94}, Case{5, 99}, Case{6, 94}, Case{3, 97}}) {
        int largest = 0;
        const std::vector<int> v = profile(200, 100, 0.99f, 0.95f, 20, true, constantRandom(c.random), &largest);
        EXPECT_EQ(v[0], c.start);
        EXPECT_EQ(*std::min_element(v.begin(), v.end()), 94);
        EXPECT_EQ(*std::max_element(v.begin(), v.end()), 99);
        EXPECT_EQ(largest, 99);
    }
    // Random teeth: the generator decides each reversal, the bounds still hold.
    int n = 0;
    const std::vector<int> v = profile(500, 100, 0.99f, 0.95f, 3, false, [&n] { return n++ * 7919; });
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](int x) { return x >= 94 && x <= 99; }));
}

TEST(TearProfile, MinAboveMaxStillCompletes)
{
    struct Case {
        float max, min;
        int lo, hi;
    };
    // 0.94 and 0.95 of 100 give hi 93 below lo 94: an empty range of draws.
    const Case cases[] = {{0.94f, 0.95f, 93, 94}, {0.5f, 0.99f, 50, 99}};
    // hi - lo + 1 is 0 in the first case and 50 - 99 + 1 = -48 in the second, so it cannot serve
    // directly as the number of values to draw from.
    for (const Case& c : cases)
        for (bool uniform : {true, false}) {
            const std::vector<int> v = profile(300, 100, c.max, c.min, 3, uniform, constantRandom(12345));
            EXPECT_TRUE(std::all_of(v.begin(), v.end(), [&](int x) { return x >= c.lo && x <= c.hi; }))
                << c.max << " " << c.min << " uniform " << uniform;
        }
}

namespace {

constexpr uint32_t kOpaque = 0xFF405060;

std::vector<uint32_t> opaque(int w, int h)
{
    return std::vector<uint32_t>(size_t(w) * h, kOpaque);
}

}  // namespace

TEST(ApplyTornEdges, ClearsAlphaBeyondTheLineOnEachChosenSide)
{
    const int w = 30, h = 100;
    std::vector<uint32_t> none = opaque(w, h);
    ApplyTornEdges(none.data(), w, h, 0.99f, 0.95f, 0.0f, 3, true, 0, constantRandom(1));
    EXPECT_EQ(none, opaque(w, h));

    // Bottom: the line drawn with the same generator, moved so that its
    // deepest point lies at trunc(100 x 0.99) = 99.
    std::vector<uint32_t> px = opaque(w, h);
    ApplyTornEdges(px.data(), w, h, 0.99f, 0.95f, 0.0f, 3, true, TearBottom, constantRandom(2));
    int largest = 0;
    const std::vector<int> line = profile(w, h, 0.99f, 0.95f, 3, true, constantRandom(2), &largest);
    const int off = 99 - largest;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            // Only the alpha is cleared: 0xFF405060 becomes 0x00405060.
            const uint32_t expected = y >= line[x] + off ? kOpaque & 0xFFFFFF : kOpaque;
            ASSERT_EQ(px[y * w + x], expected) << x << "," << y;
        }
    // Right: one value per row, measured across the width.
    std::vector<uint32_t> right = opaque(h, w);
    // Width and height change places, so the extent is again 100 and the count 30, and the same
    // line and offset apply.
    ApplyTornEdges(right.data(), h, w, 0.99f, 0.95f, 0.0f, 3, true, TearRight, constantRandom(2));
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < h; ++x)
            ASSERT_EQ(right[y * h + x] >> 24, x >= line[y] + off ? 0u : 255u) << x << "," << y;
}

TEST(ApplyTornEdges, OutOfRangeSettingsStayInsideThePicture)
{
    const int w = 12, h = 9, guard = 64;
    struct Case {
        float max, min;
    };
    const Case cases[] = {{5.0f, -3.0f}, {-2.0f, -5.0f}, {1.0f, 0.0f}, {0.2f, 40.0f}};
    for (const Case& c : cases)
        for (bool uniform : {true, false}) {
            // Guard pixels lie before and after the picture. Clearing the alpha of one turns
            // 0xFFFFFFFF into 0x00FFFFFF, so a stray write shows.
            std::vector<uint32_t> mem(size_t(w) * h + 2 * guard, 0xFFFFFFFF);
            ApplyTornEdges(mem.data() + guard, w, h, c.max, c.min, 0.0f, 3, uniform,
                           TearBottom | TearTop | TearRight | TearLeft, constantRandom(777));
            const auto intact = [](uint32_t p) { return p == 0xFFFFFFFF; };
            EXPECT_TRUE(std::all_of(mem.begin(), mem.begin() + guard, intact)) << c.max << " " << c.min;
            EXPECT_TRUE(std::all_of(mem.end() - guard, mem.end(), intact)) << c.max << " " << c.min;
        }
}
