/*
 * Checks the arithmetic that places, scales and splits a printed image, using tables of cases and
 * neither printer nor window. AlignOnPage turns a placement code and a printed size into an
 * offset, ComputePrintScale gives the printer pixels per image pixel, and TilePages cuts the image
 * into pages by such a scale. CountPrintPages is then held to the page count for a whole image and
 * its settings.
 */
#include "imaging/XImage.h"
#include "printing/PrintLayout.h"
#include "printing/PrintSettings.h"

#include <gtest/gtest.h>

namespace {

const QSize kPage(1000, 1400);

// Codes run down the columns: code / 3 is the column and code % 3 the row. An image of 401 x 601
// leaves 599 x 799 free, so code 4 takes half of each, rounded down: (299, 399). Codes outside 0
// to 8 land at the top left, and an axis on which the image exceeds the page stays at 0.
TEST(AlignOnPage, PlacesByColumnAndRowAndKeepsOversizedImagesAtTheEdge)
{
    struct Case {
        int align;
        QSize printed;
        QPoint expected;
    };
    const Case cases[] = {
        {0, {401, 601}, {0, 0}},    {1, {401, 601}, {0, 399}},   {2, {401, 601}, {0, 799}},
        {3, {401, 601}, {299, 0}},  {4, {401, 601}, {299, 399}}, {5, {401, 601}, {299, 799}},
        {6, {401, 601}, {599, 0}},  {7, {401, 601}, {599, 399}}, {8, {401, 601}, {599, 799}},
        {9, {401, 601}, {0, 0}},    {-1, {401, 601}, {0, 0}},    {8, {1500, 601}, {0, 799}},
        {4, {401, 2000}, {299, 0}}, {8, {1001, 1401}, {0, 0}},   {4, {1000, 1400}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlignOnPage(c.align, kPage, c.printed), c.expected) << "align " << c.align;
}

TEST(PrintScale, FollowsScaleResolutionsAndTheFittingOptions)
{
    struct Case {
        const char* name;
        int scale;
        int pixelPerfect;
        int fitToPage;
        QSize image;
        QSize dpi;
        double x;
        double y;
    };
    // Each axis follows its own resolution: 250% at 300/150 dpi gives 600 / 300 * 2.5 = 5 and 600
    // / 150 * 2.5 = 10. Pixel perfect drops the fraction but holds at least 1, so 0.6 becomes 1.
    // Fit to page takes the smaller ratio, here 1000 / 20000 = 0.05, even with pixel perfect on.
    const Case cases[] = {
        {"100% at 96 dpi", 100, 0, 0, {100, 100}, {96, 96}, 6.25, 6.25},
        {"250% at 96 dpi", 250, 0, 0, {100, 100}, {96, 96}, 15.625, 15.625},
        {"100% at 300 dpi", 100, 0, 0, {100, 100}, {300, 300}, 2.0, 2.0},
        {"250% at 300/150 dpi", 250, 0, 0, {100, 100}, {300, 150}, 5.0, 10.0},
        {"no resolution prints at 96 dpi", 100, 0, 0, {100, 100}, {0, 0}, 6.25, 6.25},
        {"pixel perfect never below 1", 30, 1, 0, {100, 100}, {300, 300}, 1.0, 1.0},
        {"pixel perfect whole factors", 100, 1, 0, {100, 100}, {96, 96}, 6.0, 6.0},
        {"fit to page by the width", 100, 1, 1, {20000, 100}, {96, 96}, 0.05, 0.05},
        {"fit to page by the height", 100, 0, 1, {10, 20}, {96, 96}, 70.0, 70.0},
    };
    for (const Case& c : cases) {
        PrintOneSettings settings;
        settings.scale = c.scale;
        settings.pixelPerfect = c.pixelPerfect;
        settings.fitToPage = c.fitToPage;
        const PrintScale s = ComputePrintScale(settings, c.image, c.dpi, 600, kPage);
        EXPECT_DOUBLE_EQ(s.x, c.x) << c.name;
        EXPECT_DOUBLE_EQ(s.y, c.y) << c.name;
    }
}

// Each started page must hold source pixels, and no source column or row may
// be left off the pages.
TEST(PageTiling, CountsPagesFromTheSourceSoNoPageIsBlankAndNothingIsLeftOut)
{
    const QSize page(1000, 1000);
    struct Case {
        const char* name;
        QSize image;
        PrintScale scale;
        int across;
        int down;
        QSize tile;
    };
    // At 285.72 a page holds 3 whole columns, so 7 columns need three pages though they print
    // barely two pages wide. At 142.86 they print 1000.02 wide, which still counts as one page
    // with all 7 in its tile.
    const Case cases[] = {
        {"exactly one page", {100, 100}, {10, 10}, 1, 1, {100, 100}},
        {"twice the page makes two columns", {200, 100}, {10, 10}, 2, 1, {100, 100}},
        {"leftover columns get a third", {7, 7}, {285.72, 1}, 3, 1, {3, 7}},
        {"one page wide though the tile truncates", {7, 7}, {142.86, 142.86}, 1, 1, {7, 7}},
        {"two by three", {200, 300}, {10, 10}, 2, 3, {100, 100}},
        {"a sliver over the page", {1001, 1}, {1, 1}, 2, 1, {1000, 1}},
    };
    for (const Case& c : cases) {
        const PageTiling t = TilePages(c.image, c.scale, page);
        EXPECT_EQ(t.across, c.across) << c.name;
        EXPECT_EQ(t.down, c.down) << c.name;
        EXPECT_EQ(t.tile, c.tile) << c.name;
        // The last page must start inside the image and the pages together must reach its end: for
        // 7 columns in tiles of 3, 2 * 3 < 7 and 3 * 3 >= 7.
        EXPECT_LT((t.across - 1) * t.tile.width(), c.image.width()) << c.name;
        EXPECT_GE(t.across * t.tile.width(), c.image.width()) << c.name;
        EXPECT_LT((t.down - 1) * t.tile.height(), c.image.height()) << c.name;
        EXPECT_GE(t.down * t.tile.height(), c.image.height()) << c.name;
    }
}

TEST(PageTiling, CountsThePagesOfAnImageWithThePrintOneOptions)
{
    XImage image;
    image.m_nWidth = 1280;
    image.m_nHeight = 2000;
    image.m_nXResolution = 96;
    image.m_nYResolution = 0;
    PrintOneSettings settings;
    // The missing vertical resolution counts as 96 dpi, so a page takes 816 x 1056 image pixels
    // and 1280 x 2000 needs two each way.
    EXPECT_EQ(CountPrintPages(settings, image, 600, QSize(5100, 6600)), 2 * 2);
    settings.fitToPage = 1;
    EXPECT_EQ(CountPrintPages(settings, image, 600, QSize(5100, 6600)), 1);
}

}  // namespace
