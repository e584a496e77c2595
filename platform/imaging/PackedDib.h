#pragma once

#include "platform/core/DibHeaders.h"

#include <QByteArray>
#include <QList>
#include <cstdint>

namespace platform {

// Bytes of one DIB row: every row is padded to a multiple of 4 bytes.
qsizetype DibStride(int width, int bitCount);

// Entries of the colour table a packed DIB carries for a depth: 2, 16 or 256
// up to 8 bits, none above.
int DibColorTableEntries(int bitCount);

// A packed device-independent bitmap in the two blocks the image model keeps:
// the 40-byte header followed by its colour table, and the pixel rows. The
// codecs read into and write from this form. Rows are stored bottom-up,
// uncompressed; 16-bit pixels are 5-5-5, 24-bit blue-green-red, 32-bit
// blue-green-red-alpha. The resolution travels in biXPelsPerMeter and
// biYPelsPerMeter.
struct PackedDib {
    QByteArray header;
    QByteArray bits;

    // A zero-filled picture; the colour table has DibColorTableEntries entries.
    // An empty PackedDib when the size cannot be allocated.
    static PackedDib create(int width, int height, int bitCount);
    // The same for a caller that writes every pixel: the pixel bytes are
    // left as the allocator gives them (no page is touched before the caller
    // writes it), only the bytes of each row beyond its last whole pixel
    // byte are zero.
    static PackedDib createForOverwrite(int width, int height, int bitCount);
    // A picture over rows someone already holds (shared, copy-on-write);
    // empty when the block is not exactly the rows the size needs.
    static PackedDib withRows(int width, int height, int bitCount, const QByteArray& rows);

    bool isNull() const { return header.isEmpty(); }
    // The blocks agree with each other: a known depth, a positive size, a
    // full colour table and exactly the pixel bytes the header promises.
    bool isValid() const;

    BITMAPINFOHEADER info() const;
    int width() const;
    int height() const;
    int bitCount() const;
    qsizetype stride() const;

    QList<RGBQUAD> colors() const;
    void setColors(const QList<RGBQUAD>& colors);
    RGBQUAD color(int index) const;
    void setColor(int index, RGBQUAD color);

    // Resolution in dots per inch, 0 when unknown.
    int dpiX() const;
    int dpiY() const;
    void setDpi(int x, int y);

    // Zeroes the bits of each row beyond the last pixel, which files may
    // leave with any value, so equal pictures have equal bytes.
    void clearRowPadding();

    // Row y counted from the top of the picture.
    const uint8_t* scanLine(int y) const;
    uint8_t* scanLine(int y);
};

// Row y (from the top) of a 1, 4, 8 or 16-bit (5-5-5) picture as blue,
// green, red bytes, three a pixel, through the given colour table.
void ExpandRowToBgr(const PackedDib& dib, const QList<RGBQUAD>& table, int y, uint8_t* dst);

// Resolution conversions between the header's pixels per metre and dots per inch.
int DpiFromPelsPerMeter(int32_t pelsPerMeter);
int32_t PelsPerMeterFromDpi(int dpi);

}  // namespace platform
