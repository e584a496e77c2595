#include "capture/MenuBarItemDetectors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using platform::Rect;

namespace {

constexpr QRgb kBar = 0xFFE0E0E0;
constexpr QRgb kShadow = 0xFF808080;
constexpr QRgb kLight = 0xFFFFFFFF;
constexpr QRgb kHighlight = 0xFF3070C0;
constexpr QRgb kEdge = 0xFF404040;

// A menu bar strip 20 pixels high from row 10, the rows below it being the
// top of the menu that dropped.
const Rect kStrip{0, 10, 400, 30};
constexpr int kItemLeft = 40;

QImage bar()
{
    QImage image(420, 60, QImage::Format_RGB32);
    image.fill(kBar);
    return image;
}

void column(QImage& image, int x, int top, int bottom, QRgb color)
{
    for (int y = top; y < bottom; ++y)
        image.setPixel(x, y, color);
}

MenuBarSearch searchAt(int clickX)
{
    return {kStrip, clickX, {kShadow, kLight, kHighlight}};
}

// Each style's item, drawn `width` pixels wide from kItemLeft.
void sunken(QImage& image, int width)
{
    column(image, kItemLeft, kStrip.top, kStrip.bottom, kShadow);
    column(image, kItemLeft + width, kStrip.top, kStrip.bottom, kLight);
}

void selected(QImage& image, int width)
{
    for (int x = kItemLeft; x <= kItemLeft + width; ++x)
        column(image, x, kStrip.top, kStrip.bottom, kHighlight);
}

// One-colour edges reaching into the menu below.
void edges(QImage& image, int width)
{
    column(image, kItemLeft, kStrip.top, kStrip.bottom + 6, kEdge);
    column(image, kItemLeft + width, kStrip.top, kStrip.bottom + 6, kEdge);
}

// Soft edges: rows of one colour, fading a little downwards.
void softEdges(QImage& image, int width)
{
    for (const int x : {kItemLeft, kItemLeft + width})
        for (int y = kStrip.top; y < kStrip.bottom; ++y)
            image.setPixel(x, y, qRgb(60 + y / 4, 60 + y / 4, 90));
}

struct DetectorCase {
    const char* name;
    std::function<std::optional<Rect>(const QImage&, const MenuBarSearch&)> detect;
    std::function<void(QImage&, int)> draw;
    int minWidth;
};

const DetectorCase kDetectors[] = {
    {"Sunken", FindMenuBarItemSunken, sunken, 15},
    {"Selected", FindMenuBarItemSelected, selected, 10},
    {"ContrastEdge", FindMenuBarItemContrastEdge, edges, 10},
    {"Edge", FindMenuBarItemEdge, edges, 10},
    {"Vista", FindMenuBarItemVista, softEdges, 10},
};

TEST(MenuBarItemDetectors, EachFindsItemsWithinItsWidthLimitsAndRefusesThoseOutside)
{
    for (const DetectorCase& detector : kDetectors) {
        for (const int width : {detector.minWidth, 200, detector.minWidth - 1, 201}) {
            QImage image = bar();
            detector.draw(image, width);
            const std::optional<Rect> found = detector.detect(image, searchAt(kItemLeft + width / 2));
            const std::string label = std::string(detector.name) + " " + std::to_string(width);
            if (width < detector.minWidth || width > 200) {
                EXPECT_FALSE(found) << label;
                continue;
            }
            ASSERT_TRUE(found) << label;
            EXPECT_EQ(found->left, kItemLeft) << label;
            EXPECT_EQ(found->right, kItemLeft + width) << label;
            EXPECT_EQ(found->bottom, kStrip.bottom) << label;
        }
        EXPECT_FALSE(detector.detect(bar(), searchAt(100))) << detector.name << " on a bare menu bar";
    }
}

TEST(MenuBarItemDetectors, TheFirstDetectorThatFindsAnItemDecides)
{
    // A sunken item at 40 and a selected one further right.
    QImage image = bar();
    sunken(image, 50);
    for (int x = 200; x <= 260; ++x)
        column(image, x, kStrip.top, kStrip.bottom, kHighlight);
    const MenuBarSearch search = searchAt(60);

    const std::optional<Rect> unthemed = FindMenuBarItemByPixels(image, search, false);
    ASSERT_TRUE(unthemed);
    EXPECT_EQ(*unthemed, (Rect{kItemLeft, kStrip.top - 1, kItemLeft + 50, kStrip.bottom}));
    // A visual theme leaves the sunken style out.
    const std::optional<Rect> themed = FindMenuBarItemByPixels(image, search, true);
    ASSERT_TRUE(themed);
    EXPECT_EQ(*themed, (Rect{200, kStrip.top, 260, kStrip.bottom}));
    // A sunken item too narrow counts as none: the next detector's item is taken.
    QImage narrow = bar();
    sunken(narrow, 14);
    for (int x = 200; x <= 260; ++x)
        column(narrow, x, kStrip.top, kStrip.bottom, kHighlight);
    EXPECT_EQ(FindMenuBarItemByPixels(narrow, searchAt(45), false), themed);
}

}  // namespace
