/*
 * Checks mirroring, flipping and quarter turns against simple coordinate formulas. numberedBitmap
 * makes a source of random pixel values, kTurns pairs each operation with the formula for where a
 * pixel lands, and the first test runs each pair at six depths. The others check that four quarter
 * turns cancel out and that a null picture stays null.
 */
#include "platform/imaging/BitmapOrientation.h"

#include <gtest/gtest.h>

#include <random>

using platform::LibraryBitmap;
using platform::RGBQUAD;

namespace {

// Odd sizes, so packed rows end inside a byte and the turned picture's rows
// are padded differently from the source's.
LibraryBitmap numberedBitmap(int depth)
{
    LibraryBitmap bitmap(7, 3, depth);
    // Seeding with the depth gives the same pixels on each run, so a failure can be repeated.
    std::mt19937 random{unsigned(depth)};
    // Needs 64 bits, as 2 to the 32nd does not fit in 32. At depth 4 the values run from 0 to 15.
    const uint64_t values = depth >= 32 ? (uint64_t(1) << 32) : (uint64_t(1) << depth);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixelIndex(x, y, uint32_t(random() % values));
    // The entries are all alike because the test compares only the size of the table.
    if (depth <= 8)
        bitmap.setColorTable(std::vector<RGBQUAD>(size_t(1) << depth, RGBQUAD{1, 2, 3, 0}));
    // The two resolutions differ so that a turn that forgets to swap them is noticed.
    bitmap.setXResolution(96);
    bitmap.setYResolution(150);
    bitmap.setHasAlpha(depth == 32);
    return bitmap;
}

// One operation with its expected effect. swapsAxes says whether width and height, and with them
// the two resolutions, change places.
struct Turn {
    const char* name;
    LibraryBitmap (*apply)(const LibraryBitmap&);
    bool swapsAxes;
    // Where the source pixel (x, y) of a w x h picture lands.
    std::pair<int, int> (*place)(int x, int y, int w, int h);
};

const Turn kTurns[] = {
    {"mirror", platform::mirroredLeftRight, false,
     [](int x, int y, int w, int) {
         // In the 7 x 3 source, (0, 0) lands at (6, 0).
         return std::pair{w - 1 - x, y};
     }},
    {"flip", platform::flippedUpsideDown, false,
     [](int x, int y, int, int h) {
         return std::pair{x, h - 1 - y};
     }},
    {"right", [](const LibraryBitmap& b) { return platform::rotatedQuarterTurn(b, true); }, true,
     [](int x, int y, int, int h) {
         // Clockwise, the top row becomes the right column: in the 7 x 3 source, (0, 0) lands at
         // (2, 0) of a 3 x 7 result.
         return std::pair{h - 1 - y, x};
     }},
    {"left", [](const LibraryBitmap& b) { return platform::rotatedQuarterTurn(b, false); }, true,
     [](int x, int y, int w, int) {
         // Counter-clockwise, the top row becomes the left column, read upwards: (0, 0) lands at
         // (0, 6).
         return std::pair{y, w - 1 - x};
     }},
};

TEST(BitmapOrientationTest, EveryPixelLandsWhereTheTurnPutsItAtEveryDepth)
{
    for (const int depth : {1, 4, 8, 16, 24, 32}) {
        const LibraryBitmap source = numberedBitmap(depth);
        for (const Turn& turn : kTurns) {
            SCOPED_TRACE(testing::Message() << turn.name << " at " << depth << " bits");
            const LibraryBitmap out = turn.apply(source);
            // Must stop the test here, since the pixel checks below need a real picture.
            ASSERT_FALSE(out.isNull());
            EXPECT_EQ(out.bitsPerPixel(), depth);
            EXPECT_EQ(out.width(), turn.swapsAxes ? source.height() : source.width());
            EXPECT_EQ(out.height(), turn.swapsAxes ? source.width() : source.height());
            EXPECT_EQ(out.xResolution(), turn.swapsAxes ? 150 : 96);
            EXPECT_EQ(out.yResolution(), turn.swapsAxes ? 96 : 150);
            EXPECT_EQ(out.colorTable().size(), source.colorTable().size());
            EXPECT_EQ(out.hasAlpha(), source.hasAlpha());
            for (int y = 0; y < source.height(); ++y)
                for (int x = 0; x < source.width(); ++x) {
                    // w and h are the source's size, not the turned one's. The formulas send no
                    // two pixels to the same place, so checking each source pixel covers the whole
                    // result.
                    const auto [tx, ty] = turn.place(x, y, source.width(), source.height());
                    ASSERT_EQ(out.pixelIndex(tx, ty), source.pixelIndex(x, y)) << "from " << x << "," << y;
                }
        }
    }
}

// The picture passes through 3 x 7 twice on its way back to 7 x 3. At 4 bits both widths end in a
// half-used byte, so an error in that last byte would show in the pixels.
TEST(BitmapOrientationTest, FourQuarterTurnsGiveThePictureBack)
{
    const LibraryBitmap source = numberedBitmap(4);
    LibraryBitmap turned = source;
    for (int i = 0; i < 4; ++i)
        turned = platform::rotatedQuarterTurn(turned, true);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            ASSERT_EQ(turned.pixelIndex(x, y), source.pixelIndex(x, y));
}

TEST(BitmapOrientationTest, NullStaysNull)
{
    EXPECT_TRUE(platform::mirroredLeftRight(LibraryBitmap()).isNull());
    EXPECT_TRUE(platform::flippedUpsideDown(LibraryBitmap()).isNull());
    EXPECT_TRUE(platform::rotatedQuarterTurn(LibraryBitmap(), false).isNull());
}

}  // namespace
