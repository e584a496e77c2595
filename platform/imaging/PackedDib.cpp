/*
 * Builds, checks and edits bitmaps held as two byte arrays: a header with its colour table, and
 * the pixel rows. Width, height, depth and resolution are kept nowhere else; the getters read them
 * from the header bytes each time, so header and rows must change together. The creating functions
 * all take their header from one helper, which sizes the table as isValid later demands. Getters
 * answer 0 for a header that is too short, but the row functions check nothing, so blocks from
 * elsewhere need isValid first.
 */
#include "platform/imaging/PackedDib.h"

#include "platform/core/LittleEndian.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace platform {

namespace {

constexpr qsizetype kBitCountOffset = 14;
constexpr qsizetype kXPelsOffset = 24;
constexpr qsizetype kYPelsOffset = 28;

// Calling data() detaches a header shared with another picture, so only this one changes. The
// offset is not checked here; setDpi makes sure of a full header first.
void writeInt32(QByteArray& block, qsizetype offset, int32_t value)
{
    qToLittleEndian(value, block.data() + offset);
}

}  // namespace

qsizetype DibStride(int width, int bitCount)
{
    // Rounds up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words,
    // 12 bytes. Widening before the multiplication keeps it out of int.
    return (qsizetype(bitCount) * width + 31) / 32 * 4;
}

int DibColorTableEntries(int bitCount)
{
    return bitCount <= 8 && bitCount > 0 ? 1 << bitCount : 0;
}

namespace {

// The 40-byte header of an uncompressed picture and its zero colour table.
QByteArray headerBlock(int width, int height, int bitCount)
{
    BITMAPINFOHEADER info;
    info.biWidth = width;
    info.biHeight = height;
    info.biBitCount = uint16_t(bitCount);
    QByteArray header = info.toBytes();
    header.append(DibColorTableEntries(bitCount) * RGBQUAD::kSize, '\0');
    return header;
}

PackedDib allocatePackedDib(int width, int height, int bitCount, bool zeroFilled)
{
    if (width <= 0 || height <= 0)
        return {};
    const qsizetype stride = DibStride(width, bitCount);
    // Dividing avoids forming a product that could overflow; height is known to be positive by
    // now.
    if (stride > std::numeric_limits<qsizetype>::max() / height)
        return {};
    PackedDib dib;
    try {
        dib.header = headerBlock(width, height, bitCount);
        dib.bits = zeroFilled ? QByteArray(stride * height, '\0') : QByteArray(stride * height, Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        // The header may already be filled in when the rows fail, so a fresh empty picture is
        // returned, not the half-made one.
        return {};
    }
    if (dib.bits.size() != stride * height)
        return {};
    if (!zeroFilled) {
        // Rounded down, so a byte only partly used by pixels is cleared too: 10 pixels of 1 bit
        // give wholeBytes 1 and a stride of 4, and bytes 1 to 3 become zero. A caller that sets
        // just its pixel bits there leaves clean padding.
        const qsizetype wholeBytes = qsizetype(int64_t(width) * bitCount / 8);
        if (wholeBytes < stride) {
            char* row = dib.bits.data();
            for (int y = 0; y < height; ++y, row += stride)
                std::memset(row + wholeBytes, 0, size_t(stride - wholeBytes));
        }
    }
    return dib;
}

}  // namespace

PackedDib PackedDib::create(int width, int height, int bitCount)
{
    return allocatePackedDib(width, height, bitCount, true);
}

PackedDib PackedDib::createForOverwrite(int width, int height, int bitCount)
{
    return allocatePackedDib(width, height, bitCount, false);
}

PackedDib PackedDib::withRows(int width, int height, int bitCount, const QByteArray& rows)
{
    // Quotient and remainder together require exactly stride times height bytes without computing
    // that product: for two rows of 12 bytes, 25 bytes give the quotient 12 but leave 1 over. The
    // height test must stay ahead of the divisions.
    if (width <= 0 || height <= 0 || rows.size() / height != DibStride(width, bitCount) || rows.size() % height != 0)
        return {};
    PackedDib dib;
    dib.header = headerBlock(width, height, bitCount);
    dib.bits = rows;
    return dib;
}

bool PackedDib::isValid() const
{
    const auto h = BITMAPINFOHEADER::parse(header);
    if (!h || h->biSize != BITMAPINFOHEADER::kSize || h->biCompression != BI_RGB)
        return false;
    switch (h->biBitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    // Guards the divisions by biHeight below, and refuses top-down bitmaps, which carry a negative
    // height.
    if (h->biWidth <= 0 || h->biHeight <= 0)
        return false;
    const qsizetype tableBytes = DibColorTableEntries(h->biBitCount) * RGBQUAD::kSize;
    return header.size() == BITMAPINFOHEADER::kSize + tableBytes &&
           bits.size() / h->biHeight == DibStride(h->biWidth, h->biBitCount) && bits.size() % h->biHeight == 0;
}

BITMAPINFOHEADER PackedDib::info() const
{
    return BITMAPINFOHEADER::parse(header).value_or(BITMAPINFOHEADER{});
}

int PackedDib::width() const
{
    return header.size() < BITMAPINFOHEADER::kSize ? 0 : readLE<int32_t>(header.constData() + 4);
}

int PackedDib::height() const
{
    return header.size() < BITMAPINFOHEADER::kSize ? 0 : readLE<int32_t>(header.constData() + 8);
}

int PackedDib::bitCount() const
{
    return header.size() < BITMAPINFOHEADER::kSize ? 0 : readLE<uint16_t>(header.constData() + kBitCountOffset);
}

qsizetype PackedDib::stride() const
{
    return DibStride(width(), bitCount());
}

QList<RGBQUAD> PackedDib::colors() const
{
    QList<RGBQUAD> table;
    const int entries = DibColorTableEntries(bitCount());
    table.reserve(entries);
    for (int i = 0; i < entries; ++i)
        table.append(color(i));
    return table;
}

void PackedDib::setColors(const QList<RGBQUAD>& table)
{
    const int entries = DibColorTableEntries(bitCount());
    // A short table leaves the remaining entries at the default colour; surplus colours are
    // ignored.
    for (int i = 0; i < entries; ++i)
        setColor(i, i < table.size() ? table[i] : RGBQUAD{});
}

RGBQUAD PackedDib::color(int index) const
{
    const qsizetype at = BITMAPINFOHEADER::kSize + qsizetype(index) * RGBQUAD::kSize;
    // The limit is the header's real length, so a picture without a table (40 bytes) gives the
    // default colour even for index 0.
    if (index < 0 || at + RGBQUAD::kSize > header.size())
        return {};
    return *RGBQUAD::parse(QByteArrayView(header).sliced(at, RGBQUAD::kSize));
}

void PackedDib::setColor(int index, RGBQUAD c)
{
    const qsizetype at = BITMAPINFOHEADER::kSize + qsizetype(index) * RGBQUAD::kSize;
    if (index < 0 || at + RGBQUAD::kSize > header.size())
        return;
    char* p = header.data() + at;
    p[0] = char(c.rgbBlue);
    p[1] = char(c.rgbGreen);
    p[2] = char(c.rgbRed);
    p[3] = char(c.rgbReserved);
}

int PackedDib::dpiX() const
{
    return header.size() < BITMAPINFOHEADER::kSize
               ? 0
               : DpiFromPelsPerMeter(readLE<int32_t>(header.constData() + kXPelsOffset));
}

int PackedDib::dpiY() const
{
    return header.size() < BITMAPINFOHEADER::kSize
               ? 0
               : DpiFromPelsPerMeter(readLE<int32_t>(header.constData() + kYPelsOffset));
}

void PackedDib::setDpi(int x, int y)
{
    if (header.size() < BITMAPINFOHEADER::kSize)
        return;
    writeInt32(header, kXPelsOffset, PelsPerMeterFromDpi(x));
    writeInt32(header, kYPelsOffset, PelsPerMeterFromDpi(y));
}

void PackedDib::clearRowPadding()
{
    const qsizetype stride = this->stride();
    const int64_t usedBits = int64_t(width()) * bitCount();
    const qsizetype fullBytes = qsizetype(usedBits / 8);
    const int partialBits = int(usedBits % 8);
    uint8_t* row = reinterpret_cast<uint8_t*>(bits.data());
    for (int y = 0; y < height(); ++y, row += stride) {
        qsizetype from = fullBytes;
        if (partialBits) {
            // The leftmost pixel sits in the highest bits, so the mask keeps the top ones: with 10
            // pixels of 1 bit, partialBits is 2 and byte 1 is masked with 0xC0, then bytes 2 and 3
            // are zeroed.
            row[from] = uint8_t(row[from] & (0xFF << (8 - partialBits)));
            ++from;
        }
        std::memset(row + from, 0, size_t(stride - from));
    }
}

const uint8_t* PackedDib::scanLine(int y) const
{
    // Rows are stored bottom-up, so y = 0 is the last one in the block.
    return reinterpret_cast<const uint8_t*>(bits.constData()) + (height() - 1 - y) * stride();
}

uint8_t* PackedDib::scanLine(int y)
{
    // If the rows are shared, data() copies them first, so row pointers taken earlier may still
    // refer to the old block.
    return reinterpret_cast<uint8_t*>(bits.data()) + (height() - 1 - y) * stride();
}

// The table needs an entry for every index the depth can hold, as lookups are not checked against
// it. Depths of 24 and 32 must not come here: 8 / bits would be 0 and then used as a divisor.
void ExpandRowToBgr(const PackedDib& dib, const QList<RGBQUAD>& table, int y, uint8_t* dst)
{
    const uint8_t* src = dib.scanLine(y);
    const int width = dib.width();
    const int bits = dib.bitCount();
    for (int x = 0; x < width; ++x, dst += 3) {
        if (bits == 16) {
            const unsigned p = unsigned(src[2 * x]) | unsigned(src[2 * x + 1]) << 8;
            const unsigned b = p & 0x1F, g = (p >> 5) & 0x1F, r = (p >> 10) & 0x1F;
            // Repeating the top three bits in the low ones stretches 0..31 over the full 0..255:
            // 31 becomes 248 | 7 = 255, 16 becomes 128 | 4 = 132.
            dst[0] = uint8_t((b << 3) | (b >> 2));
            dst[1] = uint8_t((g << 3) | (g >> 2));
            dst[2] = uint8_t((r << 3) | (r >> 2));
            continue;
        }
        const int perByte = 8 / bits;
        // The first pixel is in the high bits: at 4 bits, x = 2 reads byte 1 with shift 4, and x =
        // 3 the same byte with shift 0.
        const int shift = 8 - bits * (x % perByte + 1);
        const RGBQUAD& c = table[(src[x / perByte] >> shift) & ((1 << bits) - 1)];
        dst[0] = c.rgbBlue;
        dst[1] = c.rgbGreen;
        dst[2] = c.rgbRed;
    }
}

int DpiFromPelsPerMeter(int32_t pelsPerMeter)
{
    return pelsPerMeter <= 0 ? 0 : int(std::lround(pelsPerMeter * 0.0254));
}

int32_t PelsPerMeterFromDpi(int dpi)
{
    // Rounding both ways brings common values back unchanged: 96 dpi is stored as 3780, and 3780 *
    // 0.0254 = 96.01 reads as 96. Zero or less is stored as 0, meaning unknown.
    return dpi <= 0 ? 0 : int32_t(std::lround(dpi / 0.0254));
}

}  // namespace platform
