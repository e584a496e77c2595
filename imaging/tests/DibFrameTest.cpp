/*
 * Frames small pictures with FrameDib and compares the result pixel by pixel with bands worked out
 * from each pixel's distance to the border. Colours are compared, not indices, so one check serves
 * true-colour and palette pictures alike. The cases also cover bands of no or negative width, and
 * 1-bit pictures whose bands may need a third colour.
 */
#include "imaging/DibFrame.h"
#include "imaging/tests/DibBuilder.h"

#include <gtest/gtest.h>

namespace {

constexpr platform::COLORREF kRed = platform::RGB(255, 0, 0);
constexpr platform::COLORREF kBlue = platform::RGB(0, 0, 255);

// What the framed picture shows at stored row y, column x: 'F' frame, 'M'
// mat, or the source pixel.
char bandAt(int x, int y, int width, int height, int frame, int band)
{
    // Distance to the closest border; band is frame plus mat. In a 10 by 9 picture with frame 2
    // and band 3, row 4 gives edge 1 at column 1 (frame), 2 at column 2 (mat) and 3 at column 3
    // (picture).
    const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
    return edge < frame ? 'F' : edge < band ? 'M' : 'P';
}

}  // namespace

TEST(FrameDib, BandsAroundThePictureAtEveryPaletteDepth)
{
    struct Case {
        int depth, width, frame, mat;
    };
    // Odd widths and bands at 4 bits: nibbles run on along the row.
    const Case cases[] = {{24, 4, 2, 1}, {8, 5, 1, 2}, {4, 3, 1, 2}, {4, 5, 3, 0}, {4, 2, 0, 1}};
    // The third case puts a band of 3 around 3 pixels, so the picture starts in the second nibble
    // of a byte. The last two cases leave out the mat and the frame in turn.
    for (const Case& c : cases) {
        Dib src = makeDib(c.width, 3, c.depth);
        if (c.depth == 24) {
            fill(src, [](int x, int y) { return Rgb(x, y, 9); });
        } else {
            // A grey ramp has no red or blue, so the two entries set after it are the clear
            // nearest matches and the bands must pick them.
            for (int i = 0; i < (1 << c.depth); ++i)
                setEntry(src, i, {i, i, i});
            setEntry(src, 6, {250, 10, 10});  // nearest to red
            setEntry(src, 11, {0, 20, 240});  // nearest to blue
            fill(src, [](int x, int y) { return x + y; });
        }
        src.setPelsPerMeter(3780, 2835);
        int rowsReported = 0;
        DibResult framed = FrameDib(src, {c.frame, c.mat, kRed, kBlue}, [&](int index, int total) {
            // The count doubles as the expected index, so rows must be reported once each and in
            // order. The total is the source's 3 rows, not the framed height.
            EXPECT_EQ(index, rowsReported++);
            EXPECT_EQ(total, 3);
        });
        ASSERT_TRUE(framed.dib);
        const int band = c.frame + c.mat;
        const int width = c.width + 2 * band, height = 3 + 2 * band;
        // Fatal checks, because the loops below read rows and columns of the framed picture up to
        // these sizes.
        ASSERT_EQ(framed.dib->width(), width);
        ASSERT_EQ(framed.dib->height(), height);
        EXPECT_EQ(framed.dib->depth(), c.depth);
        EXPECT_EQ(rowsReported, 3);
        EXPECT_EQ(framed.dib->xPelsPerMeter(), 3780) << "the resolution stays";
        const Rgb frameColour = c.depth == 24 ? Rgb(255, 0, 0) : Rgb(250, 10, 10);
        const Rgb matColour = c.depth == 24 ? Rgb(0, 0, 255) : Rgb(0, 20, 240);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const char kind = bandAt(x, y, width, height, c.frame, band);
                const Rgb expected = kind == 'F'   ? frameColour
                                     : kind == 'M' ? matColour
                                                   : colourAt(src, x - band, y - band);
                ASSERT_EQ(colourAt(*framed.dib, x, y), expected)
                    << "depth " << c.depth << " width " << c.width << " at " << x << "," << y;
            }
    }
}

TEST(FrameDib, NoBandsGiveACopyAndNegativeWidthsCountAsNone)
{
    Dib src = makeDib(7, 4, 24);
    fill(src, [](int x, int y) { return Rgb(x * 30, y * 60, 5); });
    // Each pair adds up to no band at all. sameBits also compares the row padding, here 3 bytes
    // after 21, so the copy must match to the last byte.
    for (const auto& [frame, mat] : {std::pair{0, 0}, std::pair{-4, -1}, std::pair{-3, 0}}) {
        DibResult framed = FrameDib(src, {frame, mat, kRed, kBlue});
        ASSERT_TRUE(framed.dib);
        EXPECT_TRUE(sameBits(*framed.dib, src)) << frame << " " << mat;
        EXPECT_EQ(framed.dib->width(), 7);
        EXPECT_EQ(framed.dib->height(), 4);
        EXPECT_EQ(framed.dib->depth(), 24);
    }
}

TEST(FrameDib, OneBitPicturesComeBackAtTheSmallestDepth)
{
    Dib src = makeDib(9, 5, 1);
    // Entry 0 is left as allocated; the two-colour case below counts on it being black like the
    // frame.
    setEntry(src, 1, {255, 255, 255});
    fill(src, [](int x, int y) { return (x + y) % 2; });

    // Black frame, white mat: still two colours.
    DibResult framed = FrameDib(src, {1, 2, platform::RGB(0, 0, 0), platform::RGB(255, 255, 255)});
    ASSERT_TRUE(framed.dib);
    EXPECT_EQ(framed.dib->depth(), 1);
    EXPECT_EQ(framed.dib->width(), 15);
    EXPECT_EQ(colourAt(*framed.dib, 0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(colourAt(*framed.dib, 1, 1), Rgb(255, 255, 255));
    // The picture starts 1 + 2 = 3 pixels in on each side, which also makes the width 9 + 6 = 15.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(colourAt(*framed.dib, x + 3, y + 3), colourAt(src, x, y));

    // A red frame needs a third colour: 4 bits.
    framed = FrameDib(src, {2, 1, kRed, platform::RGB(255, 255, 255)});
    ASSERT_TRUE(framed.dib);
    EXPECT_EQ(framed.dib->depth(), 4);
    // Column 1 and row 9 of 11 each lie one pixel in from a border, inside the frame of 2; (2, 2)
    // below is the first mat pixel.
    EXPECT_EQ(colourAt(*framed.dib, 1, 9), Rgb(255, 0, 0));
    EXPECT_EQ(framed.dib->height(), 11);
    EXPECT_EQ(colourAt(*framed.dib, 2, 2), Rgb(255, 255, 255));
}
