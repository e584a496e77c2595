/*
 * Flips a bottom-up 24-bit picture into tightly packed BGR rows, top row first, and hands them to
 * ImageMagick.
 */
#include "bench/MagickPicture.h"

#include <cstring>
#include <vector>

Magick::Image MagickPictureOf(const Dib& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    // Pixel bytes alone, without the padding a DIB row may end in.
    const size_t rowBytes = size_t(3) * width;
    std::vector<uint8_t> rows(rowBytes * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(rows.data() + size_t(y) * rowBytes, picture.row(height - 1 - y), rowBytes);
    return Magick::Image(width, height, "BGR", Magick::CharPixel, rows.data());
}
