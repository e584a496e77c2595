/*
 * Tests single pixels, neighbouring pairs and whole outlines in a screen copy, as the menu search
 * needs them. The tests keep no state, so they may run in any order. Image reads here come after a
 * bounds check, so a coordinate outside the copy gives false and a run along a colour stops at the
 * copy's border.
 */
#include "capture/MenuPixels.h"

#include <algorithm>
#include <cstdlib>

using menupixels::at;
using menupixels::equals;
using menupixels::inside;

namespace {

constexpr int kFrameMinRows = 25;
constexpr int kFrameMinColumns = 80;

// A neighbour outside the copy fails the test, so a pixel in the first or last column has no
// horizontal contrast, whatever its colour.
bool distanceAtLeast(const QImage& copy, int x, int y, int x2, int y2, int threshold)
{
    return inside(copy, x2, y2) && ColorDistance(at(copy, x, y), at(copy, x2, y2)) >= threshold;
}

bool distanceAtMost(const QImage& copy, int x, int y, int x2, int y2, int threshold)
{
    return inside(copy, x2, y2) && ColorDistance(at(copy, x, y), at(copy, x2, y2)) <= threshold;
}

// Up column x from row `bottom` while the pixel is the colour: whether the run
// ends exactly at row `top`.
bool columnRunEndsAt(const QImage& copy, int x, int bottom, int top, QRgb color)
{
    int row = bottom;
    while (equals(copy, x, row - 1, color))
        --row;
    // The walk starts above `bottom` and never looks at that pixel itself, so it is tested here.
    return row == top && equals(copy, x, bottom, color);
}

}  // namespace

bool PixelMatchesColor(const QImage& copy, int x, int y, QRgb color)
{
    return inside(copy, x, y) && menupixels::channelsMatch(at(copy, x, y), color);
}

int ColorDistance(QRgb a, QRgb b)
{
    // For 0xFF102030 against 0xFF142530 the differences are 4, 5 and 0, so the distance is 5.
    return std::max({std::abs(qBlue(a) - qBlue(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qRed(a) - qRed(b))});
}

bool HasHorizontalContrast(const QImage& copy, int x, int y, int threshold)
{
    return inside(copy, x, y) && distanceAtLeast(copy, x, y, x - 1, y, threshold) &&
           distanceAtLeast(copy, x, y, x + 1, y, threshold);
}

bool HasVerticalSimilarity(const QImage& copy, int x, int y, int threshold)
{
    return inside(copy, x, y) && distanceAtMost(copy, x, y, x, y - 1, threshold) &&
           distanceAtMost(copy, x, y, x, y + 1, threshold);
}

bool IsMenuFrameAt(const QImage& copy, int x, int y, QRgb color)
{
    if (!equals(copy, x, y, color))
        return false;
    int bottom = y;
    while (equals(copy, x, bottom + 1, color))
        ++bottom;
    // The left column may run on below the outline; the bottom row is where
    // the outline turns right.
    while (bottom > y && !equals(copy, x + 1, bottom, color))
        --bottom;
    if (bottom - y < kFrameMinRows)
        return false;
    int right = x;
    while (equals(copy, right + 1, bottom, color))
        ++right;
    if (right - x < kFrameMinColumns)
        return false;
    // The bottom run may pass the right column by one pixel, so the column before its end is tried
    // as well.
    return columnRunEndsAt(copy, right, bottom, y, color) || columnRunEndsAt(copy, right - 1, bottom, y, color);
}
