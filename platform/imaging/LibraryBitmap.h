#pragma once

#include "platform/core/DibHeaders.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QRgb>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// The bitmap that image files are read into and written from, and that the
// program paints: its pixels at the depth the file had, its colour table,
// its resolutions and, for a GIF of several frames, the animation.
//
// Depths: 1 to 8 bits are palette indices (packed from the high bits of each
// byte, a pixel may straddle two bytes at 3, 5, 6 and 7 bits); 16 bits one
// little-endian word split by bitFields(); 24 bits blue, green, red; 32 bits
// blue, green, red and a fourth byte that is alpha when hasAlpha() and
// unused otherwise. Other depths are refused: readers widen them.
//
// Rows are stored bottom row first, each padded to 4 bytes, exactly as a
// packed DIB holds them, so DIBs go in and out with one copy of each row.
// Reach rows through scanLine(y), y counted from the top.
//
// A value type. Copies share the pixel buffer (QByteArray's implicit
// sharing) until one of them is written through scanLine() or bits(), which
// then copies the pixels first; read through the const accessors to keep
// sharing a large buffer.
class LibraryBitmap {
public:
    // The channel masks of a 16-bit pixel; the default is 5-5-5.
    struct BitFields {
        uint32_t red = 0x7C00;
        uint32_t green = 0x03E0;
        uint32_t blue = 0x001F;
        friend bool operator==(const BitFields&, const BitFields&) = default;
    };

    // A GIF of several frames: the file as read, played through QMovie; the
    // bitmap's own pixels are its first frame.
    struct Animation {
        QByteArray gifBytes;
        int frameCount = 0;
    };

    // Bounds that every reader relies on: nothing larger is made.
    static constexpr int kMaxDimension = 1 << 16;
    static constexpr qsizetype kMaxPixelBytes = qsizetype(1) << 32;

    // A null bitmap.
    LibraryBitmap() = default;
    // Zero-filled pixels; at depths up to 8 a colour table of 2^depth black
    // entries. Null when the size or the depth is not supported or the memory
    // cannot be had.
    LibraryBitmap(int width, int height, int bitsPerPixel);

    static bool isSupportedDepth(int bitsPerPixel);
    // Bytes of one row: (bits per pixel x width + 31) / 32 x 4.
    static qsizetype strideFor(int width, int bitsPerPixel);

    bool isNull() const { return m_pixels.isEmpty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int bitsPerPixel() const { return m_bitsPerPixel; }
    qsizetype stride() const { return strideFor(m_width, m_bitsPerPixel); }
    qsizetype sizeInBytes() const { return m_pixels.size(); }

    // Row y counted from the top.
    uchar* scanLine(int y);
    const uchar* constScanLine(int y) const;
    // All rows in storage order (bottom row first).
    uchar* bits();
    const uchar* constBits() const;
    // The block of all rows, for handing them on without a copy.
    const QByteArray& pixelBlock() const { return m_pixels; }

    // Up to 2^depth entries at depths up to 8 (an index beyond the table
    // reads as black); empty at other depths.
    const std::vector<RGBQUAD>& colorTable() const { return m_colorTable; }
    void setColorTable(std::vector<RGBQUAD> table);

    const BitFields& bitFields() const { return m_bitFields; }
    void setBitFields(const BitFields& fields) { m_bitFields = fields; }

    bool hasAlpha() const { return m_hasAlpha; }
    void setHasAlpha(bool hasAlpha) { m_hasAlpha = hasAlpha; }

    // Dots per inch; 0 when the source gave none.
    int xResolution() const { return m_xResolution; }
    int yResolution() const { return m_yResolution; }
    void setXResolution(int dpi) { m_xResolution = dpi; }
    void setYResolution(int dpi) { m_yResolution = dpi; }

    const std::shared_ptr<const Animation>& animation() const { return m_animation; }
    void setAnimation(std::shared_ptr<const Animation> animation) { m_animation = std::move(animation); }

    // The stored value of a pixel: the palette index at depths up to 8, the
    // raw word or bytes otherwise. The point must lie inside the bitmap.
    uint32_t pixelIndex(int x, int y) const;
    void setPixelIndex(int x, int y, uint32_t value);
    // The colour of a pixel; opaque unless hasAlpha().
    QRgb pixel(int x, int y) const;
    // The colours of row y (from the top) into width() values.
    void readRow(int y, QRgb* out) const;

    // The same picture at another depth. Deeper targets keep every colour
    // (16 bits keeps five bits a channel); a target of 8 bits or fewer gets an
    // exact palette of the colours in order of first use, and the result is
    // null when more colours are used than it can hold. Alpha survives only a
    // 32-bit target. Resolutions and animation are kept.
    LibraryBitmap convertedToDepth(int bitsPerPixel) const;
    // Every pixel mapped to the nearest entry (smallest squared distance,
    // first entry on a tie) of the given table, at a depth of 1 to 8 bits that
    // can index it; no dithering. Null when the table is empty or too long.
    LibraryBitmap mappedToPalette(int bitsPerPixel, const std::vector<RGBQUAD>& table) const;

    // A packed DIB: the header (40 bytes or more) with its colour table
    // (biClrUsed entries, or all of them when 0) or bit fields, and the
    // pixel rows. Rows are bottom-up unless the height is negative or
    // rowsTopDown is set. Only uncompressed DIBs of 1, 4, 8, 16, 24 and 32
    // bits; null when the blocks are too short or the header is not sound.
    static LibraryBitmap fromDib(QByteArrayView header, QByteArrayView bits, bool rowsTopDown = false);
    // The same for bottom-up rows held in a block of exactly the picture's
    // size: the bitmap shares that block (copy-on-write) instead of copying
    // it. Other blocks are copied as fromDib does.
    static LibraryBitmap fromDibSharingRows(QByteArrayView header, const QByteArray& bits);

    // For painting: indexed depths become Format_Indexed8, 16 and 24 bits
    // Format_RGB32, 32 bits Format_RGB32 or Format_ARGB32 by hasAlpha().
    QImage toQImage() const;
    // Mono and indexed images keep their indices and colour table (8 bits,
    // 1 bit for mono), images with alpha become 32 bits with alpha, every
    // other format 24 bits. Resolutions from the dots per metre.
    static LibraryBitmap fromQImage(const QImage& image);

private:
    // The pixels left as the allocator gives them, for a caller that writes
    // every byte.
    struct ForOverwrite {};
    LibraryBitmap(int width, int height, int bitsPerPixel, ForOverwrite);
    void allocate(int width, int height, int bitsPerPixel, bool zeroFilled);
    static LibraryBitmap fromDibBlocks(QByteArrayView header, QByteArrayView bits, bool rowsTopDown,
                                       const QByteArray* shareable);

    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    int m_xResolution = 0;
    int m_yResolution = 0;
    bool m_hasAlpha = false;
    BitFields m_bitFields;
    std::vector<RGBQUAD> m_colorTable;
    QByteArray m_pixels;
    std::shared_ptr<const Animation> m_animation;
};

}  // namespace platform
