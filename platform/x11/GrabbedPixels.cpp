/*
 * Converts a grab of any supported pixel layout into 24-bit bottom-up rows or opaque 32-bit
 * top-down rows. The common layout, blue, green, red and an unused byte, is handled a row at a
 * time; other layouts go through forEachPixel, which assembles each pixel and scales its channels
 * to 8 bits. Neither target is checked for size, so the caller must make sure the grab fits at the
 * given place.
 */
#include "platform/x11/GrabbedPixels.h"

#include "platform/x11/BgrxRowPacking.h"

#include <bit>
#include <cstdint>

namespace platform {

namespace {

bool isPlainBgrx(const GrabbedPixels& p)
{
    return p.bitsPerPixel == 32 && !p.msbFirst && p.redMask == 0xFF0000 && p.greenMask == 0xFF00 && p.blueMask == 0xFF;
}

uint8_t channel(uint32_t value, uint32_t mask)
{
    // A zero mask would shift by 32 and divide by zero below.
    if (!mask)
        return 0;
    const int shift = std::countr_zero(mask);
    const uint32_t max = mask >> shift;
    // Scales to 0..255 with rounding. In a 5-bit channel max is 31, so 16 becomes (4080 + 15) / 31
    // = 132 and 31 becomes 255.
    return uint8_t((((value & mask) >> shift) * 255 + max / 2) / max);
}

uint32_t readPixel(const uint8_t* row, int x, int bitsPerPixel, bool msbFirst)
{
    const int bytes = bitsPerPixel / 8;
    const uint8_t* p = row + qsizetype(x) * bytes;
    uint32_t v = 0;
    // The bytes 0x34 0x12 read as 0x1234 with the least significant first, as 0x3412 otherwise.
    for (int i = 0; i < bytes; ++i)
        v |= uint32_t(p[i]) << (8 * (msbFirst ? bytes - 1 - i : i));
    return v;
}

// Opaque copies of width pixels (the server leaves the unused byte as it
// likes). Blocks of a count the compiler knows become vector code at -O2.
void opaqueRow(const uint32_t* __restrict src, uint32_t* __restrict dst, int width)
{
    constexpr int kBlock = 16;
    int x = 0;
    for (; x + kBlock <= width; x += kBlock) {
        for (int i = 0; i < kBlock; ++i)
            dst[x + i] = src[x + i] | 0xFF000000u;
    }
    // The pixels left after the blocks: 5 of a width of 37.
    for (; x < width; ++x)
        dst[x] = src[x] | 0xFF000000u;
}

// Calls put(x, y, red, green, blue) for every pixel of a grab in any
// TrueColor layout.
template <typename Put>
void forEachPixel(const GrabbedPixels& p, Put&& put)
{
    for (int y = 0; y < p.height; ++y) {
        const uint8_t* row = p.data + p.bytesPerLine * y;
        for (int x = 0; x < p.width; ++x) {
            const uint32_t v = readPixel(row, x, p.bitsPerPixel, p.msbFirst);
            put(x, y, channel(v, p.redMask), channel(v, p.greenMask), channel(v, p.blueMask));
        }
    }
}

}  // namespace

void CopyToDib24(const GrabbedPixels& p, uint8_t* bits, qsizetype stride, int dibHeight, Point at)
{
    // The DIB's first row in memory is its bottom one. With dibHeight 100 and at.y 10, grab row 0
    // lands in memory row 89 and row 1 in row 88.
    const auto dibRow = [&](int y) { return bits + stride * (dibHeight - 1 - (at.y + y)) + qsizetype(at.x) * 3; };
    if (isPlainBgrx(p)) {
        static const BgrxRowPacker packRow = FastestBgrxRowPacker();
        for (int y = 0; y < p.height; ++y)
            packRow(p.data + p.bytesPerLine * y, dibRow(y), p.width);
        return;
    }
    forEachPixel(p, [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* dst = dibRow(y) + qsizetype(x) * 3;
        dst[0] = b;
        dst[1] = g;
        dst[2] = r;
    });
}

void CopyToOpaqueRows(const GrabbedPixels& p, uint8_t* bits, qsizetype stride, Point at)
{
    // The stride counts bytes and is applied before the cast; at.x counts pixels and is added
    // after it.
    const auto rowAt = [&](int y) { return reinterpret_cast<uint32_t*>(bits + stride * (at.y + y)) + at.x; };
    if (isPlainBgrx(p)) {
        for (int y = 0; y < p.height; ++y)
            opaqueRow(reinterpret_cast<const uint32_t*>(p.data + p.bytesPerLine * y), rowAt(y), p.width);
        return;
    }
    forEachPixel(p, [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) { rowAt(y)[x] = qRgb(r, g, b); });
}

void CopyToImage(const GrabbedPixels& p, QImage& image, Point at)
{
    CopyToOpaqueRows(p, image.bits(), image.bytesPerLine(), at);
}

}  // namespace platform
