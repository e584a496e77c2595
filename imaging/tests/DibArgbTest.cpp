#include "imaging/ArgbComposite.h"
#include "imaging/DibArgb.h"
#include "imaging/tests/DibBuilder.h"

#include <gtest/gtest.h>

namespace {

uint32_t argbAt(const Dib& dib, int x, int rowFromTop)
{
    return reinterpret_cast<const uint32_t*>(dib.row(rowFromTop))[x];
}

}  // namespace

TEST(MakeArgbDib, TopDownOpaqueRowsWithTheMasksTransparency)
{
    Dib src = makeDib(3, 2, 24);  // stored row 0 is the bottom row
    fill(src, [](int x, int y) { return Rgb(10 * x, 100 + y, 7); });
    Dib mask = makeDib(3, 2, 24);
    setRgb(mask, 1, 1, {255, 255, 255});  // top row, middle
    setRgb(mask, 2, 1, {255, 255, 254});  // not pure white

    std::optional<Dib> argb = MakeArgbDib(src, &mask);
    ASSERT_TRUE(argb);
    EXPECT_EQ(argb->depth(), 32);
    EXPECT_EQ(argb->stride(), 12) << "rows without gaps";
    EXPECT_EQ(argbAt(*argb, 0, 0), 0xFF006507u);
    EXPECT_EQ(argbAt(*argb, 1, 0), 0u);
    EXPECT_EQ(argbAt(*argb, 2, 0), 0xFF146507u);
    EXPECT_EQ(argbAt(*argb, 2, 1), 0xFF146407u);

    // A mask of another size is not used; other depths make nothing.
    const Dib smallMask = makeDib(2, 2, 24);
    std::optional<Dib> unmasked = MakeArgbDib(src, &smallMask);
    ASSERT_TRUE(unmasked);
    EXPECT_EQ(argbAt(*unmasked, 1, 0), 0xFF0A6507u);
    EXPECT_FALSE(MakeArgbDib(makeDib(3, 2, 8), nullptr));
}

TEST(FlattenArgbDib, OpaquePicturesComeBackUnchanged)
{
    Dib src = makeDib(7, 5, 24);  // rows of 21 bytes padded to 24
    uint32_t seed = 3;
    fill(src, [&](int, int) {
        seed = seed * 1664525u + 1013904223u;
        return Rgb(int(seed >> 24), int((seed >> 16) & 0xFF), int((seed >> 8) & 0xFF));
    });
    std::optional<Dib> argb = MakeArgbDib(src, nullptr);
    ASSERT_TRUE(argb);
    std::optional<Dib> flat = FlattenArgbDib(*argb, platform::RGB(1, 2, 3));
    ASSERT_TRUE(flat);
    EXPECT_TRUE(sameBits(*flat, src));
}

TEST(FlattenArgbDib, TranslucentPixelsLieOverTheBackground)
{
    Dib argb = makeDib(2, 1, 32);
    auto* px = reinterpret_cast<uint32_t*>(argb.row(0));
    px[0] = 0x00123456u;  // transparent
    px[1] = 0x80FF0000u;  // half red
    std::optional<Dib> flat = FlattenArgbDib(argb, platform::RGB(0, 0, 255));
    ASSERT_TRUE(flat);
    EXPECT_EQ(rgbAt(*flat, 0, 0), Rgb(0, 0, 255));
    EXPECT_EQ(rgbAt(*flat, 1, 0), Rgb(128, 0, 127));
    EXPECT_FALSE(FlattenArgbDib(makeDib(2, 1, 24), 0));
}

// Widths below, at and past the block the rows are moved in, with pixels
// whose bytes differ, a mask with pure white, near-white and other pixels,
// and ARGB rows where some blocks are opaque and some are not: every pixel
// as the per-pixel rules make it, and every byte of the rows' padding zero.
TEST(ArgbConversions, EveryWidthMatchesThePerPixelRules)
{
    uint32_t seed = 11;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (const int width : {1, 15, 16, 17, 37, 69}) {
        const int height = 3;
        Dib src = makeDib(width, height, 24);
        Dib mask = makeDib(width, height, 24);
        fill(src, [&](int, int) {
            const uint32_t v = next();
            return Rgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
        });
        fill(mask, [&](int x, int) {
            const uint32_t v = next() % 3;
            return v == 0 ? Rgb(255, 255, 255) : v == 1 ? Rgb(255, 254, 255) : Rgb(0, 0, int(x & 0xFF));
        });
        std::optional<Dib> argb = MakeArgbDib(src, &mask);
        ASSERT_TRUE(argb);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto [r, g, b] = rgbAt(src, x, height - 1 - y);
                const bool masked = rgbAt(mask, x, height - 1 - y) == Rgb(255, 255, 255);
                const uint32_t expected =
                    masked ? 0u : 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
                ASSERT_EQ(argbAt(*argb, x, y), expected) << width << " wide, at " << x << "," << y;
            }
        }

        // The masked flattening in one step is the two steps' bytes.
        std::optional<Dib> twoSteps = FlattenArgbDib(*argb, platform::RGB(255, 255, 255));
        std::optional<Dib> oneStep = FlattenMaskedDib(src, &mask);
        ASSERT_TRUE(twoSteps && oneStep);
        EXPECT_TRUE(sameBits(*oneStep, *twoSteps)) << width << " wide";
        std::optional<Dib> unmasked = FlattenMaskedDib(src, nullptr);
        ASSERT_TRUE(unmasked);
        EXPECT_TRUE(sameBits(*unmasked, src)) << width << " wide";

        // Translucent pixels in every other row; opaque rows come back as they were.
        Dib mixed = makeDib(width, height, 32);
        for (int y = 0; y < height; ++y) {
            auto* px = reinterpret_cast<uint32_t*>(mixed.row(y));
            for (int x = 0; x < width; ++x)
                px[x] = y == 1 ? next() | 0xFF000000u : (next() << 8) | (next() & 0xFF);
        }
        const uint32_t under = 0xFFFF0000u;  // red as ARGB
        std::optional<Dib> flat = FlattenArgbDib(mixed, platform::RGB(255, 0, 0));
        ASSERT_TRUE(flat);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint32_t p = CompositeARGB(reinterpret_cast<const uint32_t*>(mixed.row(y))[x], under);
                ASSERT_EQ(rgbAt(*flat, x, height - 1 - y),
                          Rgb(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)))
                    << width << " wide, at " << x << "," << y;
            }
        }
        const size_t used = 3 * size_t(width);
        for (int y = 0; y < height; ++y)
            for (int64_t i = int64_t(used); i < flat->stride(); ++i)
                ASSERT_EQ(flat->row(y)[i], 0) << "padding of " << width << " wide";
    }
}

// A mask that takes no pixel leaves nothing to whiten: the picture's own
// block is used, unless its row padding holds bytes a new picture would not.
TEST(FlattenMaskedDib, SharesThePixelsOnlyWhenNoByteChanges)
{
    Dib src = makeDib(7, 3, 24);  // rows of 21 bytes padded to 24
    fill(src, [](int x, int y) { return Rgb(x, y, 200); });
    Dib mask = makeDib(7, 3, 24);
    setRgb(mask, 6, 2, {255, 254, 255});
    std::optional<Dib> shared = FlattenMaskedDib(src, &mask);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->bits(), src.bits());
    EXPECT_EQ(shared->width(), 7);

    src.row(1)[22] = 0x5A;
    std::optional<Dib> copied = FlattenMaskedDib(src, &mask);
    ASSERT_TRUE(copied);
    EXPECT_NE(copied->bits(), src.bits());
    EXPECT_EQ(copied->row(1)[22], 0);
    EXPECT_EQ(rgbAt(*copied, 3, 1), rgbAt(src, 3, 1));
}

// A screen-sized mask is checked for white only where its pages were ever
// written; a white pixel anywhere on a written page still counts, whichever
// stored row or place in the block it falls on.
TEST(ArgbConversions, AScreenSizedMaskCountsEveryWhitePixelWrittenIntoIt)
{
    const int width = 1000, height = 700;  // rows of 3000 bytes, several megabytes
    Dib src = makeDib(width, height, 24);
    fill(src, [](int x, int y) { return Rgb(x & 0xFF, y & 0xFF, 7); });
    const struct {
        int x, storedRow;
    } places[] = {{0, 0}, {width - 1, 0}, {321, height / 2}, {width - 1, height - 1}};
    for (const auto& place : places) {
        SCOPED_TRACE(testing::Message() << place.x << "," << place.storedRow);
        std::optional<Dib> mask = Dib::allocate(width, height, 24);
        ASSERT_TRUE(mask);
        std::optional<Dib> untouched = FlattenMaskedDib(src, &*mask);
        ASSERT_TRUE(untouched);
        EXPECT_EQ(untouched->bits(), src.bits()) << "a mask nobody drew on takes nothing";

        uint8_t* pixel = mask->row(place.storedRow) + 3 * place.x;
        pixel[0] = pixel[1] = pixel[2] = 0xFF;
        std::optional<Dib> argb = MakeArgbDib(src, &*mask);
        std::optional<Dib> flat = FlattenMaskedDib(src, &*mask);
        ASSERT_TRUE(argb && flat);
        const int rowFromTop = height - 1 - place.storedRow;
        EXPECT_EQ(argbAt(*argb, place.x, rowFromTop), 0u);
        EXPECT_EQ(argbAt(*argb, (place.x + 1) % width, rowFromTop) >> 24, 0xFFu);
        EXPECT_EQ(rgbAt(*flat, place.x, place.storedRow), Rgb(255, 255, 255));
        EXPECT_EQ(rgbAt(*flat, (place.x + 1) % width, place.storedRow),
                  rgbAt(src, (place.x + 1) % width, place.storedRow));
    }
}
