#include "capture/MenuPixels.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb kBackground = 0xFFF0F0F0;
constexpr QRgb kOutline = 0xFF808080;

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

void line(QImage& image, int x1, int y1, int x2, int y2, QRgb color)
{
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            image.setPixel(x, y, color);
}

// A one-pixel outline with its top-left corner at (x, y), its bottom row
// `rows` below and its right column `columns` right of it.
void outline(QImage& image, int x, int y, int columns, int rows)
{
    line(image, x, y, x + columns, y, kOutline);
    line(image, x, y + rows, x + columns, y + rows, kOutline);
    line(image, x, y, x, y + rows, kOutline);
    line(image, x + columns, y, x + columns, y + rows, kOutline);
}

TEST(MenuPixels, ColorsMatchWithinTenPerChannelClampedAtTheLimits)
{
    QImage image = blank(4, 1);
    const QRgb color = qRgb(250, 5, 128);
    const struct {
        QRgb pixel;
        bool matches;
    } cases[] = {
        {qRgb(255, 0, 138), true},    // the range stops at 255 and 0, both reached
        {qRgb(240, 15, 118), true},   // ten below and above
        {qRgb(239, 5, 128), false},   // red eleven below
        {qRgb(250, 16, 128), false},  // green eleven above
        {qRgb(250, 5, 139), false},   // blue eleven above
    };
    for (const auto& c : cases) {
        image.setPixel(1, 0, c.pixel);
        EXPECT_EQ(PixelMatchesColor(image, 1, 0, color), c.matches) << std::hex << c.pixel;
    }
    EXPECT_EQ(ColorDistance(qRgb(10, 200, 30), qRgb(40, 190, 30)), 30);
}

TEST(MenuPixels, PixelsOutsideTheCopyMatchNothingAndHaveNoNeighbours)
{
    QImage image = blank(3, 3);
    image.setPixel(1, 1, 0xFF000000);
    for (const QPoint outside : {QPoint(-1, 0), QPoint(3, 0), QPoint(0, -1), QPoint(0, 3)})
        EXPECT_FALSE(PixelMatchesColor(image, outside.x(), outside.y(), kBackground));
    EXPECT_TRUE(HasHorizontalContrast(image, 1, 1, 40));
    EXPECT_TRUE(HasVerticalSimilarity(image, 0, 1, 10));
    // At the copy's edge a neighbour is missing: neither test holds.
    EXPECT_FALSE(HasHorizontalContrast(image, 0, 1, 0));
    EXPECT_FALSE(HasVerticalSimilarity(image, 0, 0, 255));
}

TEST(MenuPixels, MenuOutlineNeedsTwentyFiveRowsAndEightyColumns)
{
    const struct {
        int columns, rows;
        bool found;
    } cases[] = {{80, 25, true}, {80, 24, false}, {79, 25, false}, {200, 120, true}};
    for (const auto& c : cases) {
        QImage image = blank(260, 160);
        outline(image, 10, 12, c.columns, c.rows);
        EXPECT_EQ(IsMenuFrameAt(image, 10, 12, kOutline), c.found) << c.columns << "x" << c.rows;
        EXPECT_FALSE(IsMenuFrameAt(image, 10, 12, kBackground));
    }
    EXPECT_FALSE(IsMenuFrameAt(blank(5, 5), 5, 0, kOutline));
}

// A right edge two pixels wide whose outer column runs on above the corner:
// the inner column decides.
TEST(MenuPixels, MenuOutlineRightEdgeFallsBackToTheColumnBeforeIt)
{
    QImage image = blank(200, 100);
    outline(image, 10, 12, 90, 40);
    image.setPixel(100, 11, kOutline);
    EXPECT_FALSE(IsMenuFrameAt(image, 10, 12, kOutline)) << "the inner column is not part of the outline yet";
    line(image, 99, 12, 99, 52, kOutline);
    EXPECT_TRUE(IsMenuFrameAt(image, 10, 12, kOutline));
}

}  // namespace
