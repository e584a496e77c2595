/*
 * Pins down the arithmetic behind the view: zoom steps and limits, canvas placement, ruler spacing
 * and the choice of pixel rows to render. The tests feed plain numbers to free functions and
 * compare the results; only the row band carries state from one call to the next.
 */
#include "annotation/ViewGeometry.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ViewGeometry, ZoomStepsAndLimits)
{
    struct Case {
        float from;
        float in;
        float out;
    } const cases[] = {
        {0.95f, 1.0f, 0.9f}, {1.0f, 1.1f, 0.9f},  {4.95f, 5.0f, 4.85f},
        {5.0f, 5.0f, 4.9f},  {0.15f, 0.2f, 0.1f}, {0.1f, 0.15f, 0.1f},
    };
    // Steps are 0.05 below 1.0 and 0.1 from there up, held between 0.1 and 5.0: 4.95 goes in to
    // 5.0, not 5.05.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ZoomedIn(c.from), c.in) << c.from;
        EXPECT_FLOAT_EQ(ZoomedOut(c.from), c.out) << c.from;
    }
    EXPECT_FLOAT_EQ(ZoomedIn(ZoomedIn(0.95f)), 1.1f);
    EXPECT_FLOAT_EQ(ClampZoom(0.0f), 0.01f);
    EXPECT_FLOAT_EQ(ClampZoom(-3.0f), 0.01f);
}

TEST(ViewGeometry, FitToWindow)
{
    // 27 pixels are kept free each way and the tighter side wins: (1027 - 27) / 2000 = 0.5 against
    // (627 - 27) / 1000 = 0.6.
    EXPECT_FLOAT_EQ(FitZoom({1027, 627}, {2000, 1000}), 0.5f);
    EXPECT_FLOAT_EQ(FitZoom({20, 627}, {2000, 1000}), 0.01f);
    EXPECT_FLOAT_EQ(FitZoom({1027, 26}, {2000, 1000}), 0.01f);
    // An empty canvas counts as 1 x 1 instead of dividing by zero.
    EXPECT_FLOAT_EQ(FitZoom({127, 77}, {0, 0}), 50.0f);
}

TEST(ViewGeometry, ZoomedBufferNeverEmpty)
{
    EXPECT_EQ(ZoomedSize({5, 3}, 0.1f).cx, 1);
    EXPECT_EQ(ZoomedSize({5, 3}, 0.1f).cy, 1);
    EXPECT_EQ(ZoomedSize({200, 100}, 2.0f).cx, 400);
}

TEST(ViewGeometry, CanvasIsCentredAndScrollSizeTakesInTheHandles)
{
    const ViewLayout centred = LayoutCanvas({800, 600}, {1000, 400}, 0.5f, true);
    // 500 wide at zoom 0.5, so 15 + ((800 - 15 - 500) >> 1) = 157; the scroll width adds 6 more,
    // 157 + 500 + 6 = 663.
    EXPECT_EQ(centred.canvasOrigin.x, 157);
    EXPECT_EQ(centred.canvasOrigin.y, 15 + ((600 - 15 - 200) >> 1));
    EXPECT_EQ(centred.scrollSize.cx, 663);

    const ViewLayout wide = LayoutCanvas({800, 600}, {2000, 400}, 1.0f, false);
    EXPECT_EQ(wide.canvasOrigin.x, 0);
    EXPECT_EQ(wide.scrollSize.cx, 2006);

    const ViewLayout wideWithRuler = LayoutCanvas({800, 600}, {2000, 400}, 1.0f, true);
    EXPECT_EQ(wideWithRuler.canvasOrigin.x, 15);
}

TEST(ViewGeometry, RulerDivisionsAndLabels)
{
    struct Case {
        float pixelsPerInch;
        int divisions;
        int inchesPerLabel;
    } const cases[] = {
        {96.0f, 8, 1}, {9.6f, 1, 2}, {288.0f, 32, 1}, {256.0f, 32, 1}, {255.0f, 16, 1}, {0.5f, 1, 32},
    };
    // Divisions double while each keeps at least 8 pixels: 256 / 32 = 8 still fits, 255 / 32 does
    // not and falls back to 16.
    for (const Case& c : cases) {
        const RulerScale scale = RulerScaleFor(c.pixelsPerInch);
        EXPECT_EQ(scale.divisionsPerInch, c.divisions) << c.pixelsPerInch;
        EXPECT_EQ(scale.inchesPerLabel, c.inchesPerLabel) << c.pixelsPerInch;
    }
}

TEST(ViewGeometry, OnlyNewlyExposedBandsAreRendered)
{
    RowBand band;
    std::vector<RowRange> rendered;
    auto paint = [&](int32_t top, int32_t bottom) {
        if (auto rows = ExtendBand(band, top, bottom))
            rendered.push_back(*rows);
    };

    paint(0, 450);
    ASSERT_EQ(rendered.size(), 1u);
    EXPECT_EQ(rendered[0].first, -200);
    EXPECT_EQ(rendered[0].last, 600);

    paint(100, 550);  // already rendered
    EXPECT_EQ(rendered.size(), 1u);

    paint(500, 950);  // scrolled down
    ASSERT_EQ(rendered.size(), 2u);
    EXPECT_EQ(rendered[1].first, 600);
    EXPECT_EQ(rendered[1].last, 1000);

    paint(-450, 0);  // above the canvas position, floored to the grid
    ASSERT_EQ(rendered.size(), 3u);
    // -450 floors to -600 and one spare step of 200 makes -800; truncating towards zero would stop
    // at -600.
    EXPECT_EQ(rendered[2].first, -800);
    EXPECT_EQ(rendered[2].last, -200);
}
