#include "imaging/EffectGeometry.h"
#include "imaging/StrokeAndShadow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Buffer = std::vector<uint32_t>;

float degrees(float d)
{
    return d * 2 * 3.1415927f / 360;
}

// A w x h transparent buffer with an opaque rectangle [x0, x1) x [y0, y1).
Buffer withRectangle(int w, int h, int x0, int y0, int x1, int y1, uint32_t colour)
{
    Buffer px(size_t(w) * h, 0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            px[y * w + x] = colour;
    return px;
}

}  // namespace

TEST(ApplyStroke, PaintsTheRingOfPixelsTouchingTheShape)
{
    const int w = 9, h = 8;
    const uint32_t fill = 0xFF445566, stroke = 0xFF102030;
    Buffer px = withRectangle(w, h, 3, 2, 6, 5, fill);
    ApplyStroke(px.data(), w, h, 1, stroke);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = x >= 3 && x < 6 && y >= 2 && y < 5;
            const bool ring = !inside && x >= 2 && x < 7 && y >= 1 && y < 6;
            ASSERT_EQ(px[y * w + x], inside ? fill : ring ? stroke : 0u) << x << "," << y;
        }

    Buffer same = withRectangle(w, h, 3, 2, 6, 5, fill);
    ApplyStroke(same.data(), w, h, 0, stroke);
    EXPECT_EQ(same, withRectangle(w, h, 3, 2, 6, 5, fill));
}

TEST(ApplyDropShadow, OffsetsByTheAngleAndKeepsThePicture)
{
    // 315 degrees at distance 5: three pixels right and three down.
    const ShadowOffset offset = ComputeShadowOffset(degrees(315), 5);
    EXPECT_EQ(offset.dx, 3);
    EXPECT_EQ(offset.dy, -3);

    const int w = 12, h = 12;
    const uint32_t picture = 0xFF00FF00;
    Buffer px = withRectangle(w, h, 1, 1, 5, 5, picture);
    ApplyDropShadow(px.data(), w, h, 0.75f, 5, 0, degrees(315), true, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inPicture = x >= 1 && x < 5 && y >= 1 && y < 5;
            const bool inShadow = x >= 4 && x < 8 && y >= 4 && y < 8;
            // trunc(255 x 0.75) = 191, black.
            const uint32_t expected = inPicture ? picture : inShadow ? 191u << 24 : 0u;
            ASSERT_EQ(px[y * w + x], expected) << x << "," << y;
        }
}

TEST(ApplyDropShadow, TranslucentPicturesBySolidAndKeepFlags)
{
    // One pixel of alpha 100 with the shadow straight below it (270 degrees
    // at distance 1), no blur.
    const int w = 1, h = 2;
    const uint32_t pixel = 0x64FF0000;
    struct Case {
        bool keep, solid;
        Buffer expected;
    };
    const Case cases[] = {
        // Solid: the shadow takes the full 191 wherever the picture is not
        // transparent, and shows only beside the picture.
        {true, true, {pixel, 191u << 24}},
        // Not solid: trunc(100 x 0.75) = 75, and the picture is laid over
        // the shadow everywhere (the top pixel has no shadow under it).
        {true, false, {pixel, 75u << 24}},
        // Without keep the buffer is the shadow alone.
        {false, false, {0, 75u << 24}},
        {false, true, {0, 191u << 24}},
    };
    for (const Case& c : cases) {
        Buffer px{pixel, 0};
        ApplyDropShadow(px.data(), w, h, 0.75f, 1, 0, degrees(270), c.keep, c.solid);
        EXPECT_EQ(px, c.expected) << "keep " << c.keep << " solid " << c.solid;
    }
    // Without solid the picture is composited over the shadow: the opaque
    // pixel's shadow (191) lies under the translucent white one below it.
    Buffer px{0xFFFF0000, 0x80FFFFFF};
    ApplyDropShadow(px.data(), 1, 2, 0.75f, 1, 0, degrees(270), true, false);
    EXPECT_EQ(px[0], 0xFFFF0000u);
    EXPECT_EQ(px[1], 0xDFA0A0A0u);
}

TEST(EffectCanvas, LeavesRoomForStrokeAndShadow)
{
    // The defaults: angle 315, distance 5, size 5 turn 100 x 100 into
    // 110 x 110 with the picture at (2, 2).
    EffectCanvas shadow = ComputeEffectCanvas(100, 100, 0, true, 5, 5, degrees(315));
    EXPECT_EQ(shadow.width, 110);
    EXPECT_EQ(shadow.height, 110);
    EXPECT_EQ(shadow.pictureX, 2);
    EXPECT_EQ(shadow.pictureY, 2);

    EffectCanvas stroke = ComputeEffectCanvas(100, 50, 3, false, 5, 5, degrees(315));
    EXPECT_EQ(stroke.width, 106);
    EXPECT_EQ(stroke.height, 56);
    EXPECT_EQ(stroke.pictureX, 3);
    EXPECT_EQ(stroke.pictureY, 3);

    // Towards the upper left (135 degrees) the picture moves right and down.
    EffectCanvas upLeft = ComputeEffectCanvas(10, 10, 1, true, 10, 2, degrees(135));
    EXPECT_EQ(upLeft.pictureX, 1 + 7 + 2);
    EXPECT_EQ(upLeft.pictureY, 1 + 7 + 2);
    EXPECT_EQ(upLeft.width, 12 + 9);
    EXPECT_EQ(upLeft.height, 12 + 9);
}
