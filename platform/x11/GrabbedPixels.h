#pragma once

#include "platform/core/Geometry.h"

#include <QImage>
#include <QtGlobal>

#include <cstdint>

namespace platform {

// Pixels of a screen grab as the X server delivered them (a ZPixmap image of
// a TrueColor visual), valid until the next grab.
struct GrabbedPixels {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    qsizetype bytesPerLine = 0;
    // 16, 24 or 32.
    int bitsPerPixel = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    // Byte order of a pixel's bytes: most significant first.
    bool msbFirst = false;
};

// The grabbed pixels into rows of a 24-bit DIB (blue, green, red), the
// grab's top row at the last of the given rows. at is where the grab's top
// left pixel goes, counted from the top left of the DIB; bits and stride
// describe the whole DIB of dibHeight rows, which the grab must fit.
void CopyToDib24(const GrabbedPixels& pixels, uint8_t* bits, qsizetype stride, int dibHeight, Point at);

// The grabbed pixels into rows of opaque 32-bit pixels (blue, green, red,
// 255), top-down, from `bits` with `stride` bytes a row; at as above.
void CopyToOpaqueRows(const GrabbedPixels& pixels, uint8_t* bits, qsizetype stride, Point at);

// The grabbed pixels into a Format_RGB32 image at the given place.
void CopyToImage(const GrabbedPixels& pixels, QImage& image, Point at);

}  // namespace platform
