/*
 * Holds a bitmap as one block of rows padded to 4 bytes, bottom row first, and converts it between
 * depths, DIB blocks and QImage. Single pixels go through pixelIndex() and setPixelIndex(); whole
 * pictures go through readRow(), which turns a row of any depth into QRgb values for the
 * conversions. Constructors allocate through allocate(), while a DIB whose rows already have the
 * stored layout can lend its buffer instead. Failure is reported as a null bitmap, which isNull()
 * recognises by the empty pixel block, so callers test the result rather than catch an error. Row
 * and pixel accessors do no bounds checks.
 */
#include "platform/imaging/LibraryBitmap.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <new>

namespace platform {

namespace {

// Position of the mask's lowest set bit, so 0x03E0 gives 5. A zero mask gives 0, because
// countr_zero(0) would be 32 and shifting a 32-bit value by that much is undefined.
int channelShift(uint32_t mask)
{
    return mask ? std::countr_zero(mask) : 0;
}

// A masked channel widened to 8 bits, rounded.
uint8_t expandChannel(uint32_t value, uint32_t mask)
{
    // An absent channel reads as 0; this test also keeps the division below from dividing by zero.
    if (!mask)
        return 0;
    const uint32_t max = mask >> channelShift(mask);
    const uint32_t c = (value & mask) >> channelShift(mask);
    // Adding max / 2 rounds to nearest. With mask 0x03E0 max is 31, so a channel value of 16
    // becomes (4080 + 15) / 31 = 132, and 31 becomes exactly 255.
    return uint8_t((c * 255 + max / 2) / max);
}

// The inverse of expandChannel(): scales 0..255 down to the mask's range and shifts it into place.
// For 132 and mask 0x03E0 it computes (4092 + 127) / 255 = 16, then 16 << 5 = 0x200, so the value
// 16 survives a round trip.
uint32_t packChannel(uint8_t value, uint32_t mask)
{
    if (!mask)
        return 0;
    const uint32_t max = mask >> channelShift(mask);
    return ((uint32_t(value) * max + 127) / 255) << channelShift(mask);
}

QRgb fromQuad(const RGBQUAD& q)
{
    return qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// The value of pixel x of a row packed at depth bpp (1 to 8), high bits first.
uint32_t readPacked(const uchar* row, int x, int bpp)
{
    // The bit position is counted in 64 bits. Pixel 2 at 3 bits starts at bit 6: byte 0, offset 6,
    // with its last bit in byte 1.
    const qsizetype bit = qsizetype(x) * bpp;
    const qsizetype byte = bit / 8;
    const int offset = int(bit % 8);
    uint32_t word = uint32_t(row[byte]) << 8;
    // The second byte is touched only when the pixel really straddles; otherwise the last pixel of
    // a row could reach past the end of the buffer.
    if (offset + bpp > 8)
        word |= row[byte + 1];
    // The two bytes form a 16-bit window with the first byte on top. For offset 6 and 3 bits the
    // shift is 7, which brings the pixel down to bit 0 before the mask cuts off its left
    // neighbours.
    return (word >> (16 - offset - bpp)) & ((1u << bpp) - 1);
}

// Uses the same 16-bit window as readPacked(), so the two must change together. Bits of value
// above bpp are masked off and neighbouring pixels in the touched bytes are preserved.
void writePacked(uchar* row, int x, int bpp, uint32_t value)
{
    const qsizetype bit = qsizetype(x) * bpp;
    const qsizetype byte = bit / 8;
    const int offset = int(bit % 8);
    const int shift = 16 - offset - bpp;
    // For pixel 2 at 3 bits the mask is 7 << 7 = 0x380: its high byte 0x03 covers the last two
    // bits of the first byte, its low byte 0x80 the top bit of the next.
    const uint32_t mask = ((1u << bpp) - 1) << shift;
    const uint32_t bits = (value << shift) & mask;
    row[byte] = uchar((row[byte] & ~(mask >> 8)) | (bits >> 8));
    if (offset + bpp > 8)
        row[byte + 1] = uchar((row[byte + 1] & ~mask) | bits);
}

// An inch is 0.0254 m, hence the factor 254 / 10000, with half the divisor added to round. 3780
// dots per metre give 965120 / 10000 = 96. Zero and negative input give 0, the value for an
// unknown resolution; the LL constant keeps the product from overflowing int.
int toDotsPerInch(int dotsPerMeter)
{
    return dotsPerMeter > 0 ? int((dotsPerMeter * 254LL + 5000) / 10000) : 0;
}
int toDotsPerMeter(int dotsPerInch)
{
    return dotsPerInch > 0 ? int((dotsPerInch * 10000LL + 127) / 254) : 0;
}

}  // namespace

bool LibraryBitmap::isSupportedDepth(int bitsPerPixel)
{
    return (bitsPerPixel >= 1 && bitsPerPixel <= 8) || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

// Rounds the bits of a row up to whole 32-bit words. Five pixels of 24 bits are 120 bits, so (120
// + 31) / 32 = 4 words or 16 bytes, one of them padding. The product is formed in qsizetype
// because fromDibBlocks() calls this before it has bounded the width.
qsizetype LibraryBitmap::strideFor(int width, int bitsPerPixel)
{
    return (qsizetype(bitsPerPixel) * width + 31) / 32 * 4;
}

LibraryBitmap::LibraryBitmap(int width, int height, int bitsPerPixel)
{
    allocate(width, height, bitsPerPixel, true);
}

LibraryBitmap::LibraryBitmap(int width, int height, int bitsPerPixel, ForOverwrite)
{
    allocate(width, height, bitsPerPixel, false);
}

// Sets the size, depth and colour table only once the pixel buffer exists. Every early return
// therefore leaves the object as the null bitmap its member initialisers made.
void LibraryBitmap::allocate(int width, int height, int bitsPerPixel, bool zeroFilled)
{
    if (width < 1 || height < 1 || width > kMaxDimension || height > kMaxDimension || !isSupportedDepth(bitsPerPixel))
        return;
    // The dimension limits checked above keep this product far inside 64 bits, so the comparison
    // with kMaxPixelBytes is made on a true size.
    const qsizetype size = strideFor(width, bitsPerPixel) * height;
    if (size > kMaxPixelBytes)
        return;
    try {
        m_pixels = zeroFilled ? QByteArray(size, '\0') : QByteArray(size, Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        return;
    }
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    if (bitsPerPixel <= 8)
        m_colorTable.assign(size_t(1) << bitsPerPixel, RGBQUAD{});
}

// The row order is flipped here: with 10 rows, y = 0 lies 9 strides into the block. The non-const
// data() detaches a shared buffer, so calling this merely to read can copy all the pixels. The
// pointer should not be kept across a later copy of the bitmap, since writing through it would
// then change both.
uchar* LibraryBitmap::scanLine(int y)
{
    return reinterpret_cast<uchar*>(m_pixels.data()) + stride() * (m_height - 1 - y);
}

const uchar* LibraryBitmap::constScanLine(int y) const
{
    return reinterpret_cast<const uchar*>(m_pixels.constData()) + stride() * (m_height - 1 - y);
}

uchar* LibraryBitmap::bits()
{
    return reinterpret_cast<uchar*>(m_pixels.data());
}

const uchar* LibraryBitmap::constBits() const
{
    return reinterpret_cast<const uchar*>(m_pixels.constData());
}

void LibraryBitmap::setColorTable(std::vector<RGBQUAD> table)
{
    if (m_bitsPerPixel > 8)
        return;
    // Surplus entries are cut, but a short table is not filled up: at 4 bits 20 entries become 16,
    // while 10 stay 10. That is why code reading the table compares each index with its size.
    table.resize(std::min(table.size(), size_t(1) << m_bitsPerPixel));
    m_colorTable = std::move(table);
}

// Assembles multi-byte pixels from the low byte up, so the result does not depend on the host's
// byte order. At 24 bits blue ends up lowest and red highest, which is the layout of a QRgb
// without its alpha; pixel() relies on that.
uint32_t LibraryBitmap::pixelIndex(int x, int y) const
{
    const uchar* row = constScanLine(y);
    switch (m_bitsPerPixel) {
    case 8:
        return row[x];
    case 16:
        return uint32_t(row[2 * x]) | (uint32_t(row[2 * x + 1]) << 8);
    case 24:
        return uint32_t(row[3 * x]) | (uint32_t(row[3 * x + 1]) << 8) | (uint32_t(row[3 * x + 2]) << 16);
    case 32: {
        uint32_t v;
        std::memcpy(&v, row + 4 * qsizetype(x), 4);
        return qFromLittleEndian(v);
    }
    default:
        return readPacked(row, x, m_bitsPerPixel);
    }
}

// Mirrors pixelIndex(). Bits of value that do not fit the depth are dropped without notice, so
// 0x1FF stored at 8 bits becomes 0xFF. Each call goes through scanLine() and so detaches a shared
// buffer on the first write.
void LibraryBitmap::setPixelIndex(int x, int y, uint32_t value)
{
    uchar* row = scanLine(y);
    switch (m_bitsPerPixel) {
    case 8:
        row[x] = uchar(value);
        return;
    case 16:
        row[2 * x] = uchar(value);
        row[2 * x + 1] = uchar(value >> 8);
        return;
    case 24:
        row[3 * x] = uchar(value);
        row[3 * x + 1] = uchar(value >> 8);
        row[3 * x + 2] = uchar(value >> 16);
        return;
    case 32: {
        const uint32_t v = qToLittleEndian(value);
        std::memcpy(row + 4 * qsizetype(x), &v, 4);
        return;
    }
    default:
        writePacked(row, x, m_bitsPerPixel, value);
    }
}

QRgb LibraryBitmap::pixel(int x, int y) const
{
    const uint32_t v = pixelIndex(x, y);
    switch (m_bitsPerPixel) {
    case 16:
        return qRgb(expandChannel(v, m_bitFields.red), expandChannel(v, m_bitFields.green),
                    expandChannel(v, m_bitFields.blue));
    case 24:
        return v | 0xFF000000u;
    case 32:
        // Without alpha the fourth byte carries no meaning, so it is overwritten with 0xFF rather
        // than passed on as transparency.
        return m_hasAlpha ? v : (v | 0xFF000000u);
    default:
        return v < m_colorTable.size() ? fromQuad(m_colorTable[v]) : qRgb(0, 0, 0);
    }
}

// The common source for the conversions and for toQImage(). The caller supplies room for m_width
// values. Depths 8, 24 and 32 have direct loops; 16 bits and the packed depths go through pixel()
// one at a time.
void LibraryBitmap::readRow(int y, QRgb* out) const
{
    const uchar* row = constScanLine(y);
    switch (m_bitsPerPixel) {
    case 24:
        for (int x = 0; x < m_width; ++x, row += 3)
            out[x] = qRgb(row[2], row[1], row[0]);
        return;
    case 32:
        std::memcpy(out, row, size_t(m_width) * 4);
        if (!m_hasAlpha)
            for (int x = 0; x < m_width; ++x)
                out[x] |= 0xFF000000u;
        return;
    case 8: {
        // All 256 byte values get an entry, black beyond the end of a short table, so the loop
        // over the pixels can index without a test.
        QRgb lut[256];
        for (int i = 0; i < 256; ++i)
            lut[i] = size_t(i) < m_colorTable.size() ? fromQuad(m_colorTable[size_t(i)]) : qRgb(0, 0, 0);
        for (int x = 0; x < m_width; ++x)
            out[x] = lut[row[x]];
        return;
    }
    default:
        for (int x = 0; x < m_width; ++x)
            out[x] = pixel(x, y);
    }
}

// Takes one of three routes: indices copied unchanged to a deeper palette, an exact palette
// collected from the colours in use, or colours rewritten as 16, 24 or 32 bits. Equal depth
// returns a copy that shares the pixels, keeping its own bit fields and table.
LibraryBitmap LibraryBitmap::convertedToDepth(int bitsPerPixel) const
{
    if (isNull() || !isSupportedDepth(bitsPerPixel))
        return {};
    if (bitsPerPixel == m_bitsPerPixel)
        return *this;

    LibraryBitmap out(m_width, m_height, bitsPerPixel);
    if (out.isNull())
        return {};
    out.m_xResolution = m_xResolution;
    out.m_yResolution = m_yResolution;
    out.m_animation = m_animation;

    if (m_bitsPerPixel <= 8 && bitsPerPixel <= 8 && bitsPerPixel > m_bitsPerPixel) {
        // Wider indices: the table and every index stay as they are.
        out.m_colorTable = m_colorTable;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                out.setPixelIndex(x, y, pixelIndex(x, y));
        return out;
    }

    std::vector<QRgb> row(static_cast<size_t>(m_width));
    if (bitsPerPixel <= 8) {
        const size_t capacity = size_t(1) << bitsPerPixel;
        // Maps each colour met so far to its index in table. The next free index is the table's
        // current size, so the map and the table must grow together.
        QHash<QRgb, uint32_t> indexOf;
        std::vector<RGBQUAD> table;
        for (int y = 0; y < m_height; ++y) {
            readRow(y, row.data());
            for (int x = 0; x < m_width; ++x) {
                // Alpha is forced to opaque before the lookup, so pixels that differ only in alpha
                // share one entry and do not use up the palette.
                const QRgb c = row[size_t(x)] | 0xFF000000u;
                auto it = indexOf.constFind(c);
                if (it == indexOf.constEnd()) {
                    // The test comes before the insertion: a 4-bit target accepts 16 colours and
                    // gives up on the 17th, discarding the partly filled result.
                    if (table.size() == capacity)
                        return {};
                    it = indexOf.insert(c, uint32_t(table.size()));
                    table.push_back(RGBQUAD{uint8_t(qBlue(c)), uint8_t(qGreen(c)), uint8_t(qRed(c)), 0});
                }
                out.setPixelIndex(x, y, *it);
            }
        }
        // Unused entries are filled with zeros, so the table has its full 2^depth length whatever
        // number of colours was found.
        table.resize(capacity);
        out.m_colorTable = std::move(table);
        return out;
    }

    // Set before the loop because the 32-bit case below reads it to choose between the source's
    // alpha and a zero fourth byte.
    out.m_hasAlpha = bitsPerPixel == 32 && m_hasAlpha;
    for (int y = 0; y < m_height; ++y) {
        readRow(y, row.data());
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < m_width; ++x) {
            const QRgb c = row[size_t(x)];
            switch (bitsPerPixel) {
            case 16: {
                // The result's own masks are used, which are still the 5-5-5 defaults here. A
                // 16-bit source never reaches this point with a 16-bit target, as equal depths
                // returned earlier.
                const uint32_t v = packChannel(uint8_t(qRed(c)), out.m_bitFields.red) |
                                   packChannel(uint8_t(qGreen(c)), out.m_bitFields.green) |
                                   packChannel(uint8_t(qBlue(c)), out.m_bitFields.blue);
                dst[2 * x] = uchar(v);
                dst[2 * x + 1] = uchar(v >> 8);
                break;
            }
            case 24:
                dst[3 * x] = uchar(qBlue(c));
                dst[3 * x + 1] = uchar(qGreen(c));
                dst[3 * x + 2] = uchar(qRed(c));
                break;
            default:
                dst[4 * x] = uchar(qBlue(c));
                dst[4 * x + 1] = uchar(qGreen(c));
                dst[4 * x + 2] = uchar(qRed(c));
                dst[4 * x + 3] = out.m_hasAlpha ? uchar(qAlpha(c)) : 0;
            }
        }
    }
    return out;
}

LibraryBitmap LibraryBitmap::mappedToPalette(int bitsPerPixel, const std::vector<RGBQUAD>& table) const
{
    // The table may be shorter than 2^depth but not longer, since indices beyond that range could
    // not be stored in a pixel.
    if (isNull() || bitsPerPixel < 1 || bitsPerPixel > 8 || table.empty() || table.size() > (size_t(1) << bitsPerPixel))
        return {};
    LibraryBitmap out(m_width, m_height, bitsPerPixel);
    if (out.isNull())
        return {};
    out.m_colorTable = table;
    out.m_xResolution = m_xResolution;
    out.m_yResolution = m_yResolution;
    out.m_animation = m_animation;

    // Remembers the answer for each distinct colour, so the table is searched once per colour and
    // not once per pixel.
    QHash<QRgb, uint32_t> nearest;
    std::vector<QRgb> row(static_cast<size_t>(m_width));
    for (int y = 0; y < m_height; ++y) {
        readRow(y, row.data());
        for (int x = 0; x < m_width; ++x) {
            const QRgb c = row[size_t(x)] | 0xFF000000u;
            auto it = nearest.constFind(c);
            if (it == nearest.constEnd()) {
                uint32_t best = 0;
                int bestDistance = INT_MAX;
                for (size_t i = 0; i < table.size(); ++i) {
                    const int dr = qRed(c) - table[i].rgbRed;
                    const int dg = qGreen(c) - table[i].rgbGreen;
                    const int db = qBlue(c) - table[i].rgbBlue;
                    const int distance = dr * dr + dg * dg + db * db;
                    // The strict comparison keeps the first of equally near entries. Grey 100 is
                    // at distance 300 from both grey 90 and grey 110, so whichever stands earlier
                    // wins. The largest possible distance is 3 x 255 x 255 = 195075, so INT_MAX
                    // always gives way to the first entry.
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = uint32_t(i);
                    }
                }
                it = nearest.insert(c, best);
            }
            out.setPixelIndex(x, y, *it);
        }
    }
    return out;
}

LibraryBitmap LibraryBitmap::fromDib(QByteArrayView header, QByteArrayView bits, bool rowsTopDown)
{
    return fromDibBlocks(header, bits, rowsTopDown, nullptr);
}

// The block is passed twice: as the view the rows are read from and as the array whose buffer may
// be shared. fromDibBlocks() decides which applies.
LibraryBitmap LibraryBitmap::fromDibSharingRows(QByteArrayView header, const QByteArray& bits)
{
    return fromDibBlocks(header, bits, false, &bits);
}

// Checks the header and sizes first, then obtains the pixels, then reads masks or colour table,
// and copies rows last unless the buffer is shared. Nothing here sets m_hasAlpha, so a 32-bit DIB
// comes out opaque.
LibraryBitmap LibraryBitmap::fromDibBlocks(QByteArrayView header, QByteArrayView bits, bool rowsTopDown,
                                           const QByteArray* shareable)
{
    const auto info = BITMAPINFOHEADER::parse(header);
    // INT32_MIN is refused because its negation below does not fit an int. The declared header
    // size must also lie within the bytes given, as the colour table is located from it.
    if (!info || info->biSize < uint32_t(BITMAPINFOHEADER::kSize) || info->biSize > uint32_t(header.size()) ||
        info->biPlanes != 1 || info->biWidth < 1 || info->biHeight == 0 || info->biHeight == INT32_MIN)
        return {};
    const int depth = info->biBitCount;
    const bool bitFields = info->biCompression == BI_BITFIELDS && (depth == 16 || depth == 32);
    if (!(depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32) ||
        (info->biCompression != BI_RGB && !bitFields))
        return {};

    const int height = info->biHeight < 0 ? -info->biHeight : info->biHeight;
    const bool topDown = rowsTopDown || info->biHeight < 0;
    const qsizetype stride = strideFor(info->biWidth, depth);
    if (info->biWidth > kMaxDimension || height > kMaxDimension || stride * height > bits.size())
        return {};

    // Sharing needs rows already in storage order and a block of exactly the picture's size,
    // because the stored block is taken to hold the rows and nothing else.
    const bool sharing = shareable && !topDown && shareable->size() == stride * height;
    LibraryBitmap out;
    if (sharing) {
        // This branch bypasses allocate(), so the size limit has to be applied here as well.
        if (stride * height > kMaxPixelBytes)
            return {};
        out.m_width = info->biWidth;
        out.m_height = height;
        out.m_bitsPerPixel = depth;
        out.m_pixels = *shareable;
        if (depth <= 8)
            out.m_colorTable.assign(size_t(1) << depth, RGBQUAD{});
    } else {
        // The rows below fill every byte, padding included.
        out = LibraryBitmap(info->biWidth, height, depth, ForOverwrite{});
    }
    if (out.isNull())
        return {};

    // The masks follow a 40-byte header and are fields of the longer ones;
    // either way they start at byte 40.
    qsizetype tableAt = info->biSize;
    if (bitFields) {
        constexpr qsizetype masksAt = BITMAPINFOHEADER::kSize;
        // The three masks take 12 bytes from byte 40, so at least 52 bytes of header are needed.
        if (header.size() < masksAt + 12)
            return {};
        if (tableAt == masksAt)
            tableAt += 12;
        const auto mask = [&](qsizetype at) { return qFromLittleEndian<uint32_t>(header.data() + at); };
        if (depth == 32) {
            // Only the byte order we store is taken; other masks are not read.
            if (mask(masksAt) != 0xFF0000 || mask(masksAt + 4) != 0xFF00 || mask(masksAt + 8) != 0xFF)
                return {};
        } else {
            out.m_bitFields = {mask(masksAt), mask(masksAt + 4), mask(masksAt + 8)};
        }
    }
    if (depth <= 8) {
        const uint32_t capacity = 1u << depth;
        // Zero means a full table, and a larger count than the depth can index is cut to capacity.
        // An 8-bit DIB declaring 16 colours has 16 entries read, and the other 240 stay zero.
        const uint32_t entries = info->biClrUsed == 0 ? capacity : std::min(info->biClrUsed, capacity);
        if (header.size() < tableAt + qsizetype(entries) * RGBQUAD::kSize)
            return {};
        std::vector<RGBQUAD> table(capacity);
        for (uint32_t i = 0; i < entries; ++i)
            table[i] = *RGBQUAD::parse(header.sliced(tableAt + qsizetype(i) * RGBQUAD::kSize));
        out.m_colorTable = std::move(table);
    }

    const char* src = bits.data();
    // Bottom-up input has the stored row order and padding, so a single copy moves the whole
    // block.
    if (!sharing && !topDown) {
        std::memcpy(out.bits(), src, size_t(stride) * size_t(height));
    } else if (!sharing) {
        // Top-down input is turned over here: source row y goes to scanLine(y), which places row 0
        // last in the block.
        for (int y = 0; y < height; ++y)
            std::memcpy(out.scanLine(y), src + stride * y, size_t(stride));
    }
    out.m_xResolution = toDotsPerInch(info->biXPelsPerMeter);
    out.m_yResolution = toDotsPerInch(info->biYPelsPerMeter);
    return out;
}

QImage LibraryBitmap::toQImage() const
{
    if (isNull())
        return {};
    QImage image;
    if (m_bitsPerPixel <= 8) {
        image = QImage(m_width, m_height, QImage::Format_Indexed8);
        if (image.isNull())
            return {};
        QList<QRgb> table;
        table.reserve(1 << m_bitsPerPixel);
        // The QImage table gets all 2^depth entries, black where ours is short, so that every
        // index a pixel can hold has a colour.
        for (int i = 0; i < (1 << m_bitsPerPixel); ++i)
            table.append(size_t(i) < m_colorTable.size() ? fromQuad(m_colorTable[size_t(i)]) : qRgb(0, 0, 0));
        image.setColorTable(table);
        for (int y = 0; y < m_height; ++y) {
            uchar* dst = image.scanLine(y);
            if (m_bitsPerPixel == 8) {
                std::memcpy(dst, constScanLine(y), size_t(m_width));
            } else {
                for (int x = 0; x < m_width; ++x)
                    dst[x] = uchar(readPacked(constScanLine(y), x, m_bitsPerPixel));
            }
        }
    } else {
        image = QImage(m_width, m_height,
                       m_bitsPerPixel == 32 && m_hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (image.isNull())
            return {};
        for (int y = 0; y < m_height; ++y)
            readRow(y, reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    image.setDotsPerMeterX(toDotsPerMeter(m_xResolution));
    image.setDotsPerMeterY(toDotsPerMeter(m_yResolution));
    return image;
}

// The format decides the route, and indexed formats are tested before alpha: an indexed image with
// transparent table entries stays indexed and loses that transparency.
LibraryBitmap LibraryBitmap::fromQImage(const QImage& image)
{
    if (image.isNull())
        return {};
    LibraryBitmap out;
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
        // Format_MonoLSB holds the leftmost pixel in the lowest bit; converting it to Format_Mono
        // gives the high-bit-first order that the rows here use.
        const QImage mono = image.convertToFormat(QImage::Format_Mono);
        out = LibraryBitmap(mono.width(), mono.height(), 1);
        if (out.isNull())
            return {};
        const size_t rowBytes = size_t(mono.width() + 7) / 8;
        for (int y = 0; y < mono.height(); ++y)
            std::memcpy(out.scanLine(y), mono.constScanLine(y), rowBytes);
        // Bits beyond the width are left as the image had them; mask them so
        // equal pictures give equal rows.
        const int spare = int(rowBytes * 8) - mono.width();
        // For a width of 10 a row uses 2 bytes with 6 spare bits, and the mask 0xFF << 6, cut to a
        // byte, is 0xC0: the last two pixels are kept and the rest cleared. When spare is 0 the
        // loop does not run.
        for (int y = 0; spare && y < mono.height(); ++y)
            out.scanLine(y)[rowBytes - 1] &= uchar(0xFF << spare);
    } else if (image.format() == QImage::Format_Indexed8) {
        out = LibraryBitmap(image.width(), image.height(), 8);
        if (out.isNull())
            return {};
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(out.scanLine(y), image.constScanLine(y), size_t(image.width()));
    } else if (image.hasAlphaChannel()) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        out = LibraryBitmap(argb.width(), argb.height(), 32);
        if (out.isNull())
            return {};
        out.m_hasAlpha = true;
        for (int y = 0; y < argb.height(); ++y)
            std::memcpy(out.scanLine(y), argb.constScanLine(y), size_t(argb.width()) * 4);
    } else {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        out = LibraryBitmap(rgb.width(), rgb.height(), 24);
        if (out.isNull())
            return {};
        for (int y = 0; y < rgb.height(); ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            uchar* dst = out.scanLine(y);
            for (int x = 0; x < rgb.width(); ++x, dst += 3) {
                dst[0] = uchar(qBlue(src[x]));
                dst[1] = uchar(qGreen(src[x]));
                dst[2] = uchar(qRed(src[x]));
            }
        }
    }
    if (out.m_bitsPerPixel <= 8) {
        // Sized to the full depth first, so missing colours stay zero and colours beyond 2^depth
        // are ignored.
        std::vector<RGBQUAD> table(size_t(1) << out.m_bitsPerPixel);
        const QList<QRgb> colors = image.colorTable();
        for (qsizetype i = 0; i < colors.size() && size_t(i) < table.size(); ++i)
            table[size_t(i)] =
                RGBQUAD{uint8_t(qBlue(colors[i])), uint8_t(qGreen(colors[i])), uint8_t(qRed(colors[i])), 0};
        out.m_colorTable = std::move(table);
    }
    out.m_xResolution = toDotsPerInch(image.dotsPerMeterX());
    out.m_yResolution = toDotsPerInch(image.dotsPerMeterY());
    return out;
}

}  // namespace platform
