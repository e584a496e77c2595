/*
 * Checks the page size and placement arithmetic with tables of settings and expected points,
 * without writing any PDF. Each row's name or settings are added to the failure text, so a broken
 * row can be told from the others.
 */
#include "platform/pdf/PdfPageLayout.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(PdfPageLayout, PageSizesByPaperAndOrientation)
{
    struct Case {
        int paper, orientation;
        float w, h;
    };
    // Papers 7 and -1 are unknown and fall back to Letter; orientations 0, 2 and 5 all turn the
    // page, as only 1 means portrait.
    const Case cases[] = {
        {0, 1, 595.224f, 841.824f}, {0, 0, 841.824f, 595.224f}, {1, 1, 612, 1008}, {1, 2, 1008, 612},
        {2, 1, 612, 792},           {7, 1, 612, 792},           {-1, 5, 792, 612},
    };
    for (const Case& c : cases) {
        PdfPageSettings s;
        s.paper = c.paper;
        s.orientation = c.orientation;
        const PdfSize size = GetPdfPageSize(s);
        EXPECT_FLOAT_EQ(size.width, c.w) << c.paper << "/" << c.orientation;
        EXPECT_FLOAT_EQ(size.height, c.h) << c.paper << "/" << c.orientation;
    }
}

TEST(PdfPageLayout, PlacesPictureByScaleCentreAndMargins)
{
    struct Case {
        const char* name;
        PdfPageSettings s;
        int w, h, dpi;
        float x, y, pw, ph;
    };
    // At half size, 144 x 72 points become 72 x 36, so y is 792 - 36 - 36 = 720. The oversized
    // picture gets x = 0 and y = 792 - 1200 = -408, which puts its top at the page's top. At 96
    // dpi, 96 pixels make 72 points.
    const Case cases[] = {
        {"centred at 300 dpi", {2, 1, 100, 1, 36, 36}, 600, 300, 300, 234, 360, 144, 72},
        {"half size at margins", {2, 1, 50, 0, 36, 36}, 600, 300, 300, 36, 720, 72, 36},
        {"larger than the page, centred", {2, 1, 100, 1, 36, 36}, 1000, 1200, 72, 0, 792 - 1200, 1000, 1200},
        {"72 dpi serves both axes", {2, 1, 100, 0, 10, 20}, 100, 50, 72, 10, 792 - 50 - 20, 100, 50},
        {"no resolution counts as 96 dpi", {2, 1, 100, 0, 0, 0}, 96, 192, 0, 0, 792 - 144, 72, 144},
        {"negative resolution counts as 96 dpi",
         {0, 1, 100, 1, 0, 0},
         96,
         96,
         -5,
         (595.224f - 72) * 0.5f,
         (841.824f - 72) * 0.5f,
         72,
         72},
    };
    for (const Case& c : cases) {
        const PdfImagePlacement p = PlaceImageOnPdfPage(c.s, c.w, c.h, c.dpi);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.name;
        EXPECT_FLOAT_EQ(p.width, c.pw) << c.name;
        EXPECT_FLOAT_EQ(p.height, c.ph) << c.name;
    }
}
