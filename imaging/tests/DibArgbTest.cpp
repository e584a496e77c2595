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
