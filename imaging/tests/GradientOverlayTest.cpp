#include "imaging/GradientOverlay.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ApplyGradientOverlay, BlendsBetweenThePointsAndContinuesBeyond)
{
    // Over transparent pixels the overlay itself shows.
    const int w = 13;
    std::vector<uint32_t> px(w, 0);
    ApplyGradientOverlay(px.data(), w, 1, 1, 0, 11, 0, 0xFFC86400, 0x6400C8FF, 0.5f, false);
    EXPECT_EQ(px[0], 0x7FC86400u);  // beyond the first point: colour 1, alpha trunc(0.5 x 255)
    EXPECT_EQ(px[1], 0x7FC86400u);
    EXPECT_EQ(px[11], 0x3200C8FFu);  // at and beyond the second: colour 2, alpha 50
    EXPECT_EQ(px[12], 0x3200C8FFu);
    // Half way: s = 0.5, each channel trunc(0.5 c2 + 0.5 c1), alpha trunc(0.5 x 177.5).
    EXPECT_EQ(px[6], 0x5864967Fu);

    // Band only: the pixels outside the two points stay; two equal points do nothing.
    std::vector<uint32_t> band(w, 0x01020304);
    ApplyGradientOverlay(band.data(), w, 1, 1, 0, 11, 0, 0xFFC86400, 0x6400C8FF, 0.5f, true);
    EXPECT_EQ(band[0], 0x01020304u);
    EXPECT_EQ(band[1], 0x01020304u);
    EXPECT_EQ(band[11], 0x01020304u);
    EXPECT_NE(band[2], 0x01020304u);
    std::vector<uint32_t> still(w, 0x01020304);
    ApplyGradientOverlay(still.data(), w, 1, 4, 0, 4, 0, 0xFFFFFFFF, 0xFFFFFFFF, 1.0f, false);
    EXPECT_EQ(still, std::vector<uint32_t>(w, 0x01020304));
}

TEST(ApplyGradientOverlay, GlareBandsLeaveTheTopRowAndTheMiddleAlone)
{
    // The glare of the effect chain: two band-only overlays, from the top to
    // H / 3 and from trunc(0.8 H) to the bottom.
    for (int h : {3, 7, 10, 31, 100, 1080}) {
        const int w = 4;
        const uint32_t grey = 0xFF808080;
        std::vector<uint32_t> px(size_t(w) * h, grey);
        const int bottomStart = int(0.8 * h);
        ApplyGradientOverlay(px.data(), w, h, 0, 0, 0, h / 3, 0xFFFFFFFF, 0x35FFFFFF, 0.75f, true);
        ApplyGradientOverlay(px.data(), w, h, 0, bottomStart, 0, h, 0x00FFFFFF, 0x7FFFFFFF, 0.75f, true);
        for (int y = 0; y < h; ++y) {
            if (y != 0 && (y < h / 3 || y > bottomStart))
                continue;
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(px[y * w + x], grey) << "h " << h << " row " << y;
        }
        if (h >= 7) {
            EXPECT_GT(px[1 * w] & 0xFF, 0x80u) << "h " << h;
            EXPECT_GT(px[(h - 1) * w] & 0xFF, 0x80u) << "h " << h;
        }
    }
}
