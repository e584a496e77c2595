/*
 * Reads and writes BMP data, both as files and as packed DIBs without the file header. The two
 * readers share decode, which walks header, masks, colour table and pixels in that order and
 * checks each length before reading on. Pixels are then expanded from run lengths, copied by rows,
 * or unpacked through their masks into plain 24 or 32 bits. EncodeBmp goes the other way and puts
 * a file header before the DIB's header, table and rows.
 */
#include "platform/imaging/BmpCodec.h"

#include "platform/core/LittleEndian.h"
#include "platform/core/PictureLimit.h"
#include "platform/imaging/DibRunLength.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform {

namespace {

constexpr qsizetype kFileHeaderSize = 14;
// The same 12 in two types: this one is compared with view lengths, the next with the size field
// read from the data.
constexpr qsizetype kCoreHeaderSize = 12;
constexpr uint32_t kOs2CoreHeaderSize = 12;
// Large enough for any real picture, small enough that a forged header
// cannot make us allocate gigabytes.

struct Masks {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    uint32_t alpha = 0;
};

// Replaces whatever text error held before.
std::optional<PackedDib> fail(QString* error, const char* reason)
{
    if (error)
        *error = QString::fromLatin1(reason);
    return std::nullopt;
}

// Scales a masked channel to 8 bits.
uint8_t channel(uint32_t pixel, uint32_t mask)
{
    // An absent mask has no lowest bit to shift by, so the channel reads as 0.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const uint32_t value = (pixel & mask) >> shift;
    if (bits >= 8)
        return uint8_t(value >> (bits - 8));
    // Narrow channels are stretched with rounding so that their maximum becomes 255. A 5-bit value
    // of 16 gives (16 * 255 + 15) / 31 = 132.
    const uint32_t max = (1u << bits) - 1;
    return uint8_t((value * 255 + max / 2) / max);
}

bool isMask555(const Masks& m)
{
    return m.red == 0x7C00 && m.green == 0x03E0 && m.blue == 0x001F;
}

bool isMaskBgra(const Masks& m)
{
    // Without an alpha mask the rows are still copied whole, so the fourth byte stays as the file
    // has it.
    return m.red == 0x00FF0000 && m.green == 0x0000FF00 && m.blue == 0x000000FF &&
           (m.alpha == 0 || m.alpha == 0xFF000000);
}

// Pixels with arbitrary masks become 24 bits, or 32 when there is an alpha mask.
PackedDib unpackMasked(QByteArrayView pixels, const BITMAPINFOHEADER& h, const Masks& m, bool topDown)
{
    const int width = h.biWidth;
    const int height = std::abs(h.biHeight);
    PackedDib dib = PackedDib::create(width, height, m.alpha ? 32 : 24);
    if (dib.isNull())
        return dib;
    const qsizetype srcStride = DibStride(width, h.biBitCount);
    const int bytesPerPixel = h.biBitCount / 8;
    for (int y = 0; y < height; ++y) {
        // scanLine counts from the top, while a file with positive height stores its bottom row
        // first. Of 10 rows, the top one is then read from source row 9.
        const int srcRow = topDown ? y : height - 1 - y;
        const char* src = pixels.data() + srcRow * srcStride;
        uint8_t* dst = dib.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = bytesPerPixel == 2 ? readLE<uint16_t>(src + 2 * x) : readLE<uint32_t>(src + 4 * x);
            *dst++ = channel(pixel, m.blue);
            *dst++ = channel(pixel, m.green);
            *dst++ = channel(pixel, m.red);
            if (m.alpha)
                *dst++ = channel(pixel, m.alpha);
        }
    }
    return dib;
}

// Serves layouts that the DIB keeps unchanged. The depth is the same on both sides, so one stride
// fits source and target.
PackedDib copyRows(QByteArrayView pixels, const BITMAPINFOHEADER& h, bool topDown)
{
    const int height = std::abs(h.biHeight);
    PackedDib dib = PackedDib::create(h.biWidth, height, h.biBitCount);
    if (dib.isNull())
        return dib;
    const qsizetype stride = dib.stride();
    for (int y = 0; y < height; ++y) {
        const int srcRow = topDown ? y : height - 1 - y;
        std::memcpy(dib.scanLine(y), pixels.data() + srcRow * stride, size_t(stride));
    }
    return dib;
}

// data: everything from the info header on; pixelOffset: where the rows
// start in data, or -1 when they follow the colour table.
std::optional<PackedDib> decode(QByteArrayView data, qsizetype pixelOffset, QString* error)
{
    if (data.size() < 4)
        return fail(error, "The bitmap header is cut short.");
    const uint32_t headerSize = readLE<uint32_t>(data.data());
    BITMAPINFOHEADER h;
    Masks masks;
    bool core = false;
    if (headerSize == kOs2CoreHeaderSize) {
        if (data.size() < kCoreHeaderSize)
            return fail(error, "The bitmap header is cut short.");
        core = true;
        // These sizes are unsigned 16-bit values, so a core bitmap cannot be top-down.
        h.biWidth = readLE<uint16_t>(data.data() + 4);
        h.biHeight = readLE<uint16_t>(data.data() + 6);
        h.biPlanes = readLE<uint16_t>(data.data() + 8);
        h.biBitCount = readLE<uint16_t>(data.data() + 10);
    } else {
        if (headerSize < uint32_t(BITMAPINFOHEADER::kSize) || headerSize > uint32_t(data.size()))
            return fail(error, "The bitmap header is cut short or of an unknown size.");
        h = *BITMAPINFOHEADER::parse(data);
        // Longer headers carry the colour masks in bytes 40 to 51, and from 56 bytes on the alpha
        // mask as well.
        if (headerSize >= 52) {
            masks.red = readLE<uint32_t>(data.data() + 40);
            masks.green = readLE<uint32_t>(data.data() + 44);
            masks.blue = readLE<uint32_t>(data.data() + 48);
        }
        if (headerSize >= 56)
            masks.alpha = readLE<uint32_t>(data.data() + 52);
    }
    // From here on this is the offset of the next unread part; masks and colour table move it
    // forward.
    qsizetype at = headerSize;

    const bool topDown = h.biHeight < 0;
    // The smallest int has no positive counterpart, so it must be refused before abs is taken.
    if (h.biHeight == std::numeric_limits<int32_t>::min())
        return fail(error, "The bitmap size is out of range.");
    const int width = h.biWidth;
    const int height = std::abs(h.biHeight);
    if (width <= 0 || height <= 0)
        return fail(error, "The bitmap size is out of range.");
    // Checked before any pixel memory is requested, since the size comes from the file.
    if (!PictureSizeAllowed(width, height)) {
        if (error)
            *error = PictureTooLargeText();
        return std::nullopt;
    }

    const int bits = h.biBitCount;
    const uint32_t compression = h.biCompression;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return fail(error, "The bitmap has an unsupported depth.");
    // Each run-length form belongs to one depth and is defined only for bottom-up rows.
    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    if ((compression == BI_RLE8 && bits != 8) || (compression == BI_RLE4 && bits != 4) ||
        (compression == BI_BITFIELDS && bits != 16 && bits != 32) || compression > BI_BITFIELDS || (rle && topDown))
        return fail(error, "The bitmap has an unsupported compression.");

    // A plain 40-byte header is followed by three masks of its own; longer headers have already
    // supplied theirs above.
    if (compression == BI_BITFIELDS && headerSize == uint32_t(BITMAPINFOHEADER::kSize)) {
        if (data.size() < at + 12)
            return fail(error, "The bitmap masks are cut short.");
        masks.red = readLE<uint32_t>(data.data() + at);
        masks.green = readLE<uint32_t>(data.data() + at + 4);
        masks.blue = readLE<uint32_t>(data.data() + at + 8);
        at += 12;
    }

    const int tableEntries = DibColorTableEntries(bits);
    QList<RGBQUAD> table;
    if (tableEntries > 0) {
        // A count of 0 means a full table. At 8 bits a count of 16 reads 16 entries of 4 bytes, or
        // 64 bytes, while a core header at 4 bits has 16 entries of 3 bytes, or 48.
        const qsizetype used = core || h.biClrUsed == 0 ? tableEntries : qsizetype(h.biClrUsed);
        if (used > tableEntries)
            return fail(error, "The colour table is larger than the depth allows.");
        const qsizetype entrySize = core ? 3 : RGBQUAD::kSize;
        if (data.size() < at + used * entrySize)
            return fail(error, "The colour table is cut short.");
        for (qsizetype i = 0; i < used; ++i) {
            const auto* e = reinterpret_cast<const uint8_t*>(data.data() + at + i * entrySize);
            // Entries are stored blue, green, red. The fourth byte is absent in core tables and is
            // set to 0 for both kinds.
            table.append(RGBQUAD{e[0], e[1], e[2], 0});
        }
        at += used * entrySize;
    } else if (h.biClrUsed > 0 && !core) {
        // A colour table kept for display on palette devices: skip it.
        if (h.biClrUsed > 256 || data.size() < at + qsizetype(h.biClrUsed) * RGBQUAD::kSize)
            return fail(error, "The colour table is cut short.");
        at += qsizetype(h.biClrUsed) * RGBQUAD::kSize;
    }

    // A file states where its rows start, which may leave a gap after the table. The bound is
    // checked first because sliced needs an offset within the data.
    if (pixelOffset >= 0) {
        if (pixelOffset > data.size())
            return fail(error, "The pixel data lies outside the file.");
        at = pixelOffset;
    }
    const QByteArrayView pixels = data.sliced(at);

    std::optional<PackedDib> dib;
    if (rle) {
        PackedDib out = PackedDib::create(width, height, bits);
        if (out.isNull())
            return fail(error, "Insufficient memory!");
        // Compressed length cannot be told from the picture size, so the decoder itself has to
        // detect damaged data.
        if (!DecodeRle(pixels, bits, out))
            return fail(error, "The run-length data is damaged.");
        dib = std::move(out);
    } else {
        // Rows are padded to 4 bytes: 5 pixels at 24 bits take 15 bytes, stored as 16, so 2 rows
        // need 32. Bytes beyond that are ignored.
        const qsizetype needed = DibStride(width, bits) * height;
        if (pixels.size() < needed)
            return fail(error, "The pixel data is cut short.");
        if (bits == 16 || bits == 32) {
            if (compression != BI_BITFIELDS) {
                // Without bit fields the layout is fixed, and colour masks from a longer header
                // are overridden. At 32 bits its alpha mask is kept.
                masks = bits == 16 ? Masks{0x7C00, 0x03E0, 0x001F, 0}
                                   : Masks{0x00FF0000, 0x0000FF00, 0x000000FF, masks.alpha};
            }
            if ((bits == 16 && isMask555(masks) && masks.alpha == 0) || (bits == 32 && isMaskBgra(masks)))
                dib = copyRows(pixels, h, topDown);
            else
                dib = unpackMasked(pixels, h, masks, topDown);
        } else {
            dib = copyRows(pixels, h, topDown);
        }
        if (dib->isNull())
            return fail(error, "Insufficient memory!");
        // Copied rows bring the file's padding bytes with them, which may hold anything.
        dib->clearRowPadding();
    }
    dib->setColors(table);
    dib->setDpi(DpiFromPelsPerMeter(h.biXPelsPerMeter), DpiFromPelsPerMeter(h.biYPelsPerMeter));
    return dib;
}

}  // namespace

std::optional<PackedDib> DecodeBmp(QByteArrayView file, QString* error)
{
    if (file.size() < kFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M')
        return fail(error, "The file is not a BMP file.");
    // The offset counts from the start of the file but decode counts from the info header, so 14
    // is taken off below: 54 becomes 40, just past a plain header.
    const uint32_t offBits = readLE<uint32_t>(file.data() + 10);
    if (offBits < kFileHeaderSize || offBits > uint32_t(file.size()))
        return fail(error, "The pixel data lies outside the file.");
    return decode(file.sliced(kFileHeaderSize), qsizetype(offBits) - kFileHeaderSize, error);
}

std::optional<PackedDib> DecodeDib(QByteArrayView packed, QString* error)
{
    // With no stored offset, the rows are taken to follow the masks or table directly.
    return decode(packed, -1, error);
}

QByteArray PackDib(const PackedDib& dib)
{
    return dib.header + dib.bits;
}

QByteArray EncodeBmp(const PackedDib& dib, BmpCompression compression)
{
    const int bits = dib.bitCount();
    QByteArray pixels;
    // Works on a copy of the header, as the compression and size fields describe this file and not
    // the DIB.
    BITMAPINFOHEADER h = dib.info();
    h.biSize = BITMAPINFOHEADER::kSize;
    h.biCompression = BI_RGB;
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    // Run lengths exist only for 8 and 4 bits; a request for them at another depth writes plain
    // rows.
    if (compression == BmpCompression::RunLength && bits == 8) {
        pixels = EncodeRle8(dib);
        h.biCompression = BI_RLE8;
    } else if (compression == BmpCompression::RunLength && bits == 4) {
        pixels = EncodeRle4(dib);
        h.biCompression = BI_RLE4;
    }
    const QByteArray& rows = h.biCompression == BI_RGB ? dib.bits : pixels;
    h.biSizeImage = uint32_t(rows.size());
    // The DIB's header block holds the info header with the colour table behind it. With 256
    // entries the table takes 1024 bytes and the rows start at 14 + 40 + 1024 = 1078.
    const qsizetype tableBytes = dib.header.size() - BITMAPINFOHEADER::kSize;
    const qsizetype offBits = kFileHeaderSize + BITMAPINFOHEADER::kSize + tableBytes;

    QByteArray file;
    file.reserve(offBits + rows.size());
    file.append("BM", 2);
    // The casts fix each field at 4 bytes, which with the two letters makes up the 14 of the file
    // header.
    appendLE(file, uint32_t(offBits + rows.size()));
    appendLE(file, uint32_t(0));
    appendLE(file, uint32_t(offBits));
    h.appendTo(file);
    // Only the table is taken from the DIB, for its info header has just been written in the
    // changed form.
    file.append(dib.header.constData() + BITMAPINFOHEADER::kSize, tableBytes);
    file.append(rows);
    return file;
}

}  // namespace platform
