/*
 * Checks the arithmetic behind the print-all preview without a window or a printer: how a page
 * splits into cells, where an image lands in its cell, how many pages a list takes and how a
 * window width turns into printer units. Each test builds its own object from literal numbers, so
 * the tests share just the constant page and can run in any order. Divisions that leave a rest are
 * expected rounded down, except the page count, which rounds up.
 */
#include "printing/PreviewPageMetrics.h"
#include "printing/PrintAllLayout.h"

#include <gtest/gtest.h>

namespace {

using platform::Point;
using platform::Rect;
using platform::Size;

// A 100 x 80 page at (10, 20): 2 x 2 cells of 51 x 41.
const Rect kPage{10, 20, 110, 100};

TEST(PrintAllLayoutTest, CellsRunRowByRowFromThePageCorner)
{
    // Each cell is one unit larger than half the page, so two columns end at 112, past the page's
    // right edge of 110, and two rows at 102, past 100.
    const PrintAllLayout layout(kPage, 2, 2);
    ASSERT_EQ(layout.CellCount(), 4);
    EXPECT_EQ(layout.CellRect(0), (Rect{10, 20, 61, 61}));
    EXPECT_EQ(layout.CellRect(1), (Rect{61, 20, 112, 61}));
    EXPECT_EQ(layout.CellRect(2), (Rect{10, 61, 61, 102}));
    // Right and bottom edges are exclusive: x 60 still belongs to cell 0, x 61 starts cell 1 and y
    // 61 starts the second row. A point one unit left of the page gives -1.
    EXPECT_EQ(layout.CellAt({60, 60}), 0);
    EXPECT_EQ(layout.CellAt({61, 60}), 1);
    EXPECT_EQ(layout.CellAt({10, 61}), 2);
    EXPECT_EQ(layout.CellAt({9, 30}), -1);
}

// Every placement code against a 20 x 10 image in a 51 x 41 cell, and an
// image larger than its cell, which starts at the cell's left or top.
TEST(PrintAllLayoutTest, PlacementCodesPositionTheImageInItsCell)
{
    const PrintAllLayout layout(kPage, 2, 2);
    struct Case {
        int code;
        Size size;
        Point topLeft;
    };
    // The room left over is 31 both ways (51 - 20 and 41 - 10). Code / 3 picks left, middle or
    // right and code % 3 top, middle or bottom, so code 4 gives 10 + 15 and 20 + 15. Codes 9 to 17
    // place like 0 to 8.
    const Case cases[] = {
        {0, {20, 10}, {10, 20}}, {9, {20, 10}, {10, 20}},  {1, {20, 10}, {10, 35}}, {10, {20, 10}, {10, 35}},
        {2, {20, 10}, {10, 51}}, {11, {20, 10}, {10, 51}}, {3, {20, 10}, {25, 20}}, {12, {20, 10}, {25, 20}},
        {4, {20, 10}, {25, 35}}, {13, {20, 10}, {25, 35}}, {5, {20, 10}, {25, 51}}, {14, {20, 10}, {25, 51}},
        {6, {20, 10}, {41, 20}}, {15, {20, 10}, {41, 20}}, {7, {20, 10}, {41, 35}}, {16, {20, 10}, {41, 35}},
        {8, {20, 10}, {41, 51}}, {17, {20, 10}, {41, 51}}, {8, {60, 10}, {10, 51}}, {8, {20, 50}, {41, 20}},
        {4, {60, 50}, {10, 20}},
    };
    for (const Case& c : cases) {
        const Rect r = layout.ImageRect(0, c.size, c.code);
        EXPECT_EQ(r.topLeft(), c.topLeft) << "code " << c.code << " size " << c.size.cx << "x" << c.size.cy;
        EXPECT_EQ(r.width(), c.size.cx);
        EXPECT_EQ(r.height(), c.size.cy);
    }
    EXPECT_EQ(layout.ImageRect(3, {20, 10}, 0).topLeft(), (Point{61, 61}));
}

// A full 20 x 20 grid gives 400 distinct cells.
TEST(PrintAllLayoutTest, TheLargestGridHasFourHundredCells)
{
    // The round trip from cell to corner and back would fail if two cells shared a corner.
    const PrintAllLayout layout({0, 0, 268, 200}, 20, 20);
    ASSERT_EQ(layout.CellCount(), 400);
    for (int cell = 0; cell < layout.CellCount(); ++cell) {
        const Rect r = layout.CellRect(cell);
        EXPECT_EQ(layout.CellAt(r.topLeft()), cell);
    }
    // Counts outside 1 to 20 are clamped, not refused: 40 becomes 20 and 0 becomes 1.
    const PrintAllLayout clamped({0, 0, 268, 200}, 40, 0);
    EXPECT_EQ(clamped.Columns(), 20);
    EXPECT_EQ(clamped.Rows(), 1);
}

TEST(PrintAllLayoutTest, PagesAndImageSizes)
{
    struct Pages {
        int images, cells, pages;
    };
    for (const Pages& c : {Pages{5, 4, 2}, Pages{4, 4, 1}, Pages{1, 400, 1}, Pages{40, 400, 1}, Pages{401, 400, 2}})
        EXPECT_EQ(PrintAllPageCount(c.images, c.cells), c.pages) << c.images << " in " << c.cells;

    struct Sizes {
        int width, height, scale, unitsPerPixel;
        Size size;
    };
    // Pixels times scale over 100, then over the units per pixel: 1000 x 250 / 100 / 30 gives 83.
    // With zero units the image keeps its pixel size, which avoids a division by zero.
    const Sizes sizes[] = {
        {1000, 500, 100, 30, {33, 16}},
        {1000, 500, 250, 30, {83, 41}},
        // A window wider than the page has no units per pixel yet.
        {10, 5, 100, 0, {10, 5}},
    };
    for (const Sizes& c : sizes)
        EXPECT_EQ(CellImageSize(c.width, c.height, c.scale, c.unitsPerPixel), c.size) << c.scale;
}

// A Letter page at 600 dpi (5100 x 6600) in a 146-pixel window.
TEST(PreviewPageMetricsTest, PageFollowsThePrinterAndTheWindow)
{
    // Either setter refreshes the derived fields. The window loses 4 pixels to give 142, the
    // margin is 32 (the 1500 units between the long and the short side, scaled) and one pixel
    // stands for 46 units.
    PreviewPageMetrics metrics;
    metrics.SetClientWidth(146);
    metrics.SetPrinter({5100, 6600}, 600);
    EXPECT_EQ(metrics.drawable, 142);
    EXPECT_EQ(metrics.margin, 1500 * 142 / 6600);
    EXPECT_EQ(metrics.unitsPerPixel, 6600 / 142);
    EXPECT_EQ(metrics.PageRect({146, 146}, false), (Rect{17, 0, 129, 146}));
    EXPECT_EQ(metrics.PageRect({146, 146}, true), (Rect{0, 32, 146, 146}));
    // Landscape maps (long, short) onto (drawable, drawable - margin).
    EXPECT_EQ(metrics.ToPrinterUnits({0, 0, 142, 110}, true), (Rect{0, 0, 6600, 5100}));

    // With no width there is nothing to divide by, so the units fall to 0 and a conversion gives
    // an empty rectangle.
    metrics.SetClientWidth(0);
    EXPECT_EQ(metrics.unitsPerPixel, 0);
    EXPECT_EQ(metrics.ToPrinterUnits({0, 0, 10, 10}, false), Rect{});
}

}  // namespace
