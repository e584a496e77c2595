#pragma once

#include "printing/PrintLayout.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

class XImage;

namespace platform {
class PrintTarget;
}

// The most pixel bytes one band buffer holds, as counted by ComputeBandCount
// (the buffer has one column more).
constexpr int64_t kBandLimitBytes = 655350;

// How a tile is cut for the printer: into columns of bands, and a column
// too tall for the limit even one pixel wide also into groups of rows.
struct BandPlan {
    int columns = 1;
    int rowsPerGroup = 1;
};

// The fewest bands (at most one per source column) whose buffers stay within
// the limit; the rows of each band in groups small enough for it.
BandPlan ComputeBandCount(int width, int height, int bitsPerPixel);

// One band of a print: source column x and row row0 counted from the bottom,
// its size, and where it lands on the page.
struct PlacedBand {
    int x = 0;
    int row0 = 0;
    int columns = 0;
    int rows = 0;
    QRect target;
};

// The bands of the part of the image at source column x, bottom row row0, of
// width x height pixels, printed at `at` at the scale, in print order: column
// by column, each column's row groups from the top.
std::vector<PlacedBand> PlaceBands(int bitsPerPixel, PrintScale scale, QPoint at, int x, int row0, int width,
                                   int height);

// Copies width x height pixels of the image's DIB (1, 4, 8 or 24 bits) from
// source column x and the row `row0` counted from the bottom into the
// buffer, rows padded to 32 bits and running top-down; other depths leave
// the buffer zero.
void CopyBandPixels(const XImage& image, uint8_t* buffer, int x, int row0, int width, int height);

// The part of the image at source column x, bottom row row0, of width x
// height pixels, printed at `at` on the target's page at the scale, in
// bands; advances the progress and pumps events between bands, and stops
// before the next band once the print is cancelled. On a page held in memory
// the bands are drawn on several threads (DrawBandsOnImagePage).
void PrintImageBands(platform::PrintTarget& target, const XImage& image, PrintScale scale, QPoint at, int x, int row0,
                     int width, int height);
