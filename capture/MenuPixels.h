#pragma once

#include <QImage>

#include <cstdint>

// The pixel tests of the menu search, on one copy of the screen
// (Format_RGB32, rows top-down; a pixel is 0xFFRRGGBB). A pixel outside the
// copy matches no colour and differs from every colour. Colours are compared
// channel by channel; "equal" compares the whole pixel.

// Blue, green and red each within 10 of the colour's (the range limited to 0
// and 255).
bool PixelMatchesColor(const QImage& copy, int x, int y, QRgb color);
// The largest of the three channel differences.
int ColorDistance(QRgb a, QRgb b);
// The distance to the left and to the right neighbour both at least the
// threshold.
bool HasHorizontalContrast(const QImage& copy, int x, int y, int threshold);
// The distance to the neighbour above and below both at most the threshold.
bool HasVerticalSimilarity(const QImage& copy, int x, int y, int threshold);
// Whether a one-colour menu outline of at least 25 rows and 80 columns has
// its top-left corner at (x, y): its left column runs down from there, its
// bottom row runs right, and its right column runs back up to row y exactly.
bool IsMenuFrameAt(const QImage& copy, int x, int y, QRgb color);

// The reads the detectors share.
namespace menupixels {

inline bool inside(const QImage& copy, int x, int y)
{
    return x >= 0 && y >= 0 && x < copy.width() && y < copy.height();
}
// The pixel; only inside the copy.
inline QRgb at(const QImage& copy, int x, int y)
{
    return reinterpret_cast<const QRgb*>(copy.constScanLine(y))[x];
}
// Blue, green and red each within 10 of the colour's.
inline bool channelsMatch(QRgb pixel, QRgb color)
{
    const auto near = [](int a, int b) { return a - b <= 10 && b - a <= 10; };
    return near(qBlue(pixel), qBlue(color)) && near(qGreen(pixel), qGreen(color)) && near(qRed(pixel), qRed(color));
}
inline bool equals(const QImage& copy, int x, int y, QRgb color)
{
    return inside(copy, x, y) && at(copy, x, y) == color;
}
// Two pixels of the copy are the same colour; never when either is outside.
inline bool same(const QImage& copy, int x1, int y1, int x2, int y2)
{
    return inside(copy, x1, y1) && inside(copy, x2, y2) && at(copy, x1, y1) == at(copy, x2, y2);
}

}  // namespace menupixels
