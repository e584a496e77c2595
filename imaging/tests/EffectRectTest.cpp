/*
 * Checks the rounded rectangle filler and the two drawing functions built around a fill, a stroke
 * and a shadow, on buffers of a few pixels. Outlines are turned into rows of text by shape(), so a
 * failure prints as a readable picture, while colours are compared pixel by pixel. FillRoundRect
 * takes a position with a width and height, whereas DrawEffectRect and DrawEffectRoundRect take
 * left, top, right and bottom, with right and bottom outside the shape.
 */
#include "imaging/EffectRect.h"
#include "imaging/RoundRectRaster.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

namespace {

// Rows of a buffer as text: '#' where the pixel is set, '.' where it is 0.
std::vector<std::string> shape(const uint32_t* px, int w, int h)
{
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        // Rows follow each other without padding, so the buffer must hold exactly w pixels per
        // row.
        for (int x = 0; x < w; ++x)
            row += px[y * w + x] ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> shape(const QImage& image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        // Only a pixel value of 0 counts as unset, so a transparent pixel with a colour left in it
        // would still show as '#'.
        for (int x = 0; x < image.width(); ++x)
            row += image.pixel(x, y) == 0 ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

QImage transparent(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it must be filled before a test can rely on
    // untouched pixels being 0.
    image.fill(0u);
    return image;
}

}  // namespace

TEST(FillRoundRect, CutsTheCornersByTheirEllipse)
{
    struct Case {
        int corner;
        std::vector<std::string> rows;
    };
    // Corner 4 takes one pixel off each corner. Corner 20 exceeds both sides and so gives the full
    // 8 x 6 ellipse.
    const Case cases[] = {
        {0, {"########", "########", "########", "########", "########", "########"}},
        {4, {".######.", "########", "########", "########", "########", ".######."}},
        // The ellipse is limited to the rectangle: 8 x 6.
        {20, {"..####..", ".######.", "########", "########", ".######.", "..####.."}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> px(8 * 6, 0);
        FillRoundRect(px.data(), 8, 6, 0, 0, 8, 6, c.corner, 1);
        EXPECT_EQ(shape(px.data(), 8, 6), c.rows) << "corner " << c.corner;
    }
    // A circle of diameter 10 (rows 4, 8, 8, 10, 10, 10, 10, 8, 8, 4 wide),
    // clipped by the buffer at its left and top.
    std::vector<uint32_t> px(8 * 8, 0);
    // The circle covers -2 to 7 in both directions, so its first two rows and columns fall
    // outside. Buffer row 0 is circle row 2, 8 wide from column -1 to 6, which leaves seven pixels
    // and one gap.
    FillRoundRect(px.data(), 8, 8, -2, -2, 10, 10, 10, 1);
    const std::vector<std::string> circle{"#######.", "########", "########", "########",
                                          "########", "#######.", "#######.", ".####..."};
    EXPECT_EQ(shape(px.data(), 8, 8), circle);
}

TEST(DrawEffectRect, LaysTheColourValuesOverTheTargetAsTheyStand)
{
    QImage target(8, 6, QImage::Format_RGB32);
    target.fill(0xFFFFFFFFu);
    // The colour is not multiplied by its alpha first: 0x80 only decides that 127 / 255 of the
    // target remains, and red is added in full. Premultiplying would give red 255 too, but by a
    // sum of 128 and 127.
    DrawEffectRect(target, 2, 1, 5, 3, 0x80FF0000, 0, 0, 0.0f, 0, 0, 0.0f);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            // red 255 + 255 x 127 / 255 held to 255; green and blue 0 + 127.
            ASSERT_EQ(target.pixel(x, y), inside ? 0xFFFF7F7Fu : 0xFFFFFFFFu) << x << "," << y;
        }

    // A target of another format becomes ARGB32; nothing for an empty shape.
    QImage indexed(4, 4, QImage::Format_Grayscale8);
    indexed.fill(0);
    // The target is converted in place, so the caller's image has a different format after the
    // call.
    DrawEffectRect(indexed, 0, 0, 1, 1, 0xFF123456, 0, 0, 0.0f, 0, 0, 0.0f);
    EXPECT_EQ(indexed.format(), QImage::Format_ARGB32);
    EXPECT_EQ(indexed.pixel(0, 0), 0xFF123456u);
    QImage untouched = transparent(4, 4);
    // Left and right are both 2, so the width is 0. The stroke and the shadow asked for must then
    // be left out as well.
    DrawEffectRect(untouched, 2, 2, 2, 4, 0xFF123456, 1, 0xFF000000, 0.5f, 2, 2, 0.0f);
    EXPECT_EQ(untouched, transparent(4, 4));
}

TEST(DrawEffectRect, StrokeAndShadowAroundTheShape)
{
    QImage stroked = transparent(8, 8);
    DrawEffectRect(stroked, 3, 3, 5, 5, 0xFF00FF00, 1, 0xFF0000FF, 0.0f, 0, 0, 0.0f);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 3 && x < 5 && y >= 3 && y < 5;
            // The one pixel stroke lies outside the 2 x 2 fill, on columns and rows 2 to 5, and
            // has square corners.
            const bool ring = !inside && x >= 2 && x < 6 && y >= 2 && y < 6;
            ASSERT_EQ(stroked.pixel(x, y), inside ? 0xFF00FF00u : ring ? 0xFF0000FFu : 0u) << x << "," << y;
        }

    // A 2 x 2 square with an unblurred shadow three pixels right and down
    // (315 degrees at distance 5), alpha trunc(255 x 0.5).
    QImage shadowed = transparent(9, 9);
    // The angle is passed in radians. 5 x cos 315 degrees is 3.54, which becomes an offset of 3,
    // so the shadow of pixels 2 and 3 lands on 5 and 6.
    DrawEffectRect(shadowed, 2, 2, 4, 4, 0xFFFFFFFF, 0, 0, 0.5f, 5, 0, 315 * 2 * 3.1415927f / 360);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 2 && y < 4;
            const bool shadow = x >= 5 && x < 7 && y >= 5 && y < 7;
            ASSERT_EQ(shadowed.pixel(x, y), inside ? 0xFFFFFFFFu : shadow ? 0x7F000000u : 0u) << x << "," << y;
        }
}

TEST(DrawEffectRoundRect, FillsTheRoundedShapeAndClipsToTheTarget)
{
    QImage target = transparent(10, 8);
    // The shape is 8 x 6 with corner 4, the same outline as in the FillRoundRect case, here with a
    // border of one pixel that must stay empty.
    DrawEffectRoundRect(target, 1, 1, 9, 7, 4, 0xFF336699, 0, 0, 0.0f, 0, 0, 0.0f);
    const std::vector<std::string> rows{"..........", "..######..", ".########.", ".########.",
                                        ".########.", ".########.", "..######..", ".........."};
    EXPECT_EQ(shape(target), rows);
    EXPECT_EQ(target.pixel(4, 3), 0xFF336699u);

    // Hanging over the top-left corner of the target.
    QImage corner = transparent(4, 4);
    // Only columns and rows 0 to 2 of the fill are visible, so the stroke shows at column 3 and
    // row 3. With corner 0 it also covers (3, 3).
    DrawEffectRoundRect(corner, -3, -3, 3, 3, 0, 0xFF000001, 1, 0xFF000002, 0.0f, 0, 0, 0.0f);
    EXPECT_EQ(corner.pixel(0, 0), 0xFF000001u);
    EXPECT_EQ(corner.pixel(3, 3), 0xFF000002u);
    EXPECT_EQ(corner.pixel(3, 0), 0xFF000002u);
}
