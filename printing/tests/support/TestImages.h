#pragma once

#include <functional>
#include <memory>

class XImage;

// An image holding only a DIB of the given depth (1, 4, 8 or 24 bits; the
// colour table of the smaller depths is a grey ramp), the pixel at column x,
// row y from the top given as an index or as 0xRRGGBB.
std::unique_ptr<XImage> MakeDibImage(int width, int height, int bitsPerPixel, int dpi,
                                     const std::function<uint32_t(int x, int y)>& pixel);
// A 24-bit image of one colour (0xRRGGBB).
std::unique_ptr<XImage> MakeSolidImage(int width, int height, int dpi, uint32_t rgb);
