/*
 * Builds, checks and edits bitmaps held as two memory blocks, one for header and colour table, one
 * for padded pixel rows. Each factory checks size and depth, or takes them from an existing Dib,
 * before the private constructor runs, so the accessors compute addresses without checks of their
 * own. The size lives both in the members and in the header fields, and setHeaderSize changes the
 * two together. The free functions at the end work on bare rows and colour tables and rely on the
 * caller for valid positions.
 */
#include "imaging/Dib.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

using platform::MemoryBlock;

namespace {

constexpr size_t kHeaderSize = size_t(platform::BITMAPINFOHEADER::kSize);

// Fields are addressed by byte offset from the header's start and stored little-endian whatever
// the host's byte order.
void writeInt32(MemoryBlock& block, size_t at, int32_t value)
{
    qToLittleEndian(value, block.data() + at);
}

int32_t readInt32(const MemoryBlock& block, size_t at)
{
    return qFromLittleEndian<int32_t>(block.data() + at);
}

bool knownDepth(int depth)
{
    return depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32;
}

}  // namespace

Dib::Dib(MemoryBlock header, MemoryBlock bits, int width, int height, int depth)
    : m_header(std::move(header)), m_bits(std::move(bits)), m_width(width), m_height(height), m_depth(depth)
{
}

int64_t Dib::stride(int depth, int width)
{
    // Rounds the row's bits up to whole 32-bit units: 24 bits at width 3 make 72, (72 + 31) / 32 =
    // 3 units, so 12 bytes. The 64-bit product keeps wide rows from overflowing.
    return (int64_t(depth) * width + 31) / 32 * 4;
}

int Dib::paletteEntries(int depth)
{
    switch (depth) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

std::optional<Dib> Dib::fromBlocks(MemoryBlock header, MemoryBlock bits)
{
    // The length test has to precede the parse, which is handed a view of kHeaderSize bytes.
    if (!header || !bits || header.size() < kHeaderSize)
        return std::nullopt;
    const auto head = platform::BITMAPINFOHEADER::parse(
        QByteArrayView(reinterpret_cast<const char*>(header.data()), qsizetype(kHeaderSize)));
    if (!head || head->biWidth < 1 || head->biHeight < 1 || !knownDepth(head->biBitCount))
        return std::nullopt;
    const int depth = head->biBitCount;
    // At 8 bits this asks for 40 + 4 x 256 = 1064 bytes, so palette() can point straight behind
    // the header.
    if (header.size() < kHeaderSize + 4 * size_t(paletteEntries(depth)))
        return std::nullopt;
    // Dividing avoids a stride x height product that extreme header sizes could overflow. The
    // stride is at least 4 here because the width is positive. A block longer than needed passes.
    if (bits.size() / uint64_t(stride(depth, head->biWidth)) < uint64_t(head->biHeight))
        return std::nullopt;
    return Dib(std::move(header), std::move(bits), head->biWidth, head->biHeight, depth);
}

std::optional<Dib> Dib::allocate(int width, int height, int depth)
{
    return allocateBlocks(width, height, depth, true);
}

std::optional<Dib> Dib::allocateForOverwrite(int width, int height, int depth)
{
    return allocateBlocks(width, height, depth, false);
}

std::optional<Dib> Dib::allocateBlocks(int width, int height, int depth, bool zeroFilled)
{
    if (width < 1 || height < 1 || !knownDepth(depth))
        return std::nullopt;
    const int64_t rowBytes = stride(depth, width);
    const int64_t bitsSize = rowBytes * height;
    if (bitsSize > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    MemoryBlock header = headerBlock(width, height, depth);
    // A failed header leaves bits empty as well, so the single test below covers both allocations.
    MemoryBlock bits = !header      ? MemoryBlock()
                       : zeroFilled ? MemoryBlock::allocate(size_t(bitsSize))
                                    : MemoryBlock::allocateForOverwrite(size_t(bitsSize));
    if (!bits)
        return std::nullopt;
    // Rounds down, so a partly used byte is cleared too: at 1 bit and width 10, rowBytes is 4 and
    // wholeBytes 1, and bytes 1 to 3 become zero. WriteIndex keeps a byte's other bits, so the
    // unused ones stay zero.
    const int64_t wholeBytes = int64_t(width) * depth / 8;
    if (!zeroFilled && wholeBytes < rowBytes) {
        for (int y = 0; y < height; ++y)
            std::memset(bits.data() + rowBytes * y + wholeBytes, 0, size_t(rowBytes - wholeBytes));
    }
    return Dib(std::move(header), std::move(bits), width, height, depth);
}

std::optional<Dib> Dib::overBits(int width, int height, int depth, MemoryBlock bits)
{
    // The match must be exact, whereas fromBlocks also accepts a longer block.
    if (width < 1 || height < 1 || !knownDepth(depth) || bits.size() != uint64_t(stride(depth, width) * height))
        return std::nullopt;
    MemoryBlock header = headerBlock(width, height, depth);
    if (!header)
        return std::nullopt;
    return Dib(std::move(header), std::move(bits), width, height, depth);
}

MemoryBlock Dib::headerBlock(int width, int height, int depth)
{
    MemoryBlock header = MemoryBlock::allocate(kHeaderSize + 4 * size_t(paletteEntries(depth)));
    if (!header)
        return header;
    platform::BITMAPINFOHEADER head;
    head.biWidth = width;
    head.biHeight = height;
    head.biBitCount = uint16_t(depth);
    const QByteArray fields = head.toBytes();
    std::memcpy(header.data(), fields.constData(), kHeaderSize);
    return header;
}

std::optional<Dib> Dib::allocateLike(const Dib& model, int width, int height)
{
    if (width < 1 || height < 1)
        return std::nullopt;
    const int64_t bitsSize = stride(model.m_depth, width) * height;
    if (bitsSize > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    MemoryBlock header = model.m_header.clone();
    MemoryBlock bits = header ? MemoryBlock::allocate(size_t(bitsSize)) : MemoryBlock();
    if (!bits)
        return std::nullopt;
    Dib dib(std::move(header), std::move(bits), width, height, model.m_depth);
    // The cloned header still names the model's size until this call.
    dib.setHeaderSize(width, height);
    return dib;
}

std::optional<Dib> Dib::copy() const
{
    MemoryBlock header = m_header.clone();
    MemoryBlock bits = header ? m_bits.clone() : MemoryBlock();
    if (!bits)
        return std::nullopt;
    return Dib(std::move(header), std::move(bits), m_width, m_height, m_depth);
}

const uint8_t* Dib::row(int y) const
{
    return m_bits.data() + stride() * y;
}

uint8_t* Dib::row(int y)
{
    return m_bits.data() + stride() * y;
}

const platform::RGBQUAD* Dib::palette() const
{
    return reinterpret_cast<const platform::RGBQUAD*>(m_header.data() + kHeaderSize);
}

platform::RGBQUAD* Dib::palette()
{
    return reinterpret_cast<platform::RGBQUAD*>(m_header.data() + kHeaderSize);
}

// Touches no pixel memory: row() and bitsSize() follow the new size at once, so the pixel block
// must already fit it. Offsets 4, 8 and 20 are width, height and image size.
void Dib::setHeaderSize(int width, int height)
{
    writeInt32(m_header, 4, width);
    writeInt32(m_header, 8, height);
    writeInt32(m_header, 20, int32_t(stride(m_depth, width) * height));
    m_width = width;
    m_height = height;
}

int32_t Dib::xPelsPerMeter() const
{
    return readInt32(m_header, 24);
}

int32_t Dib::yPelsPerMeter() const
{
    return readInt32(m_header, 28);
}

void Dib::setPelsPerMeter(int32_t x, int32_t y)
{
    writeInt32(m_header, 24, x);
    writeInt32(m_header, 28, y);
}

int ReadIndex(const uint8_t* row, int x, int depth)
{
    switch (depth) {
    case 1:
        // Pixel 10 is in byte 1, shifted right by 7 - 2 = 5.
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    default:
        return row[x];
    }
}

void WriteIndex(uint8_t* row, int x, int depth, int index)
{
    switch (depth) {
    case 1: {
        const uint8_t bit = uint8_t(0x80 >> (x & 7));
        // Any non-zero index sets the bit; the byte's other seven pixels are kept.
        row[x >> 3] = uint8_t(index ? row[x >> 3] | bit : row[x >> 3] & ~bit);
        break;
    }
    case 4:
        row[x >> 1] =
            (x & 1) ? uint8_t((row[x >> 1] & 0xF0) | (index & 0x0F)) : uint8_t((row[x >> 1] & 0x0F) | (index << 4));
        break;
    default:
        row[x] = uint8_t(index);
    }
}

int NearestPaletteIndex(const platform::RGBQUAD* table, int entries, int r, int g, int b)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < entries; ++i) {
        const int dr = table[i].rgbRed - r;
        const int dg = table[i].rgbGreen - g;
        const int db = table[i].rgbBlue - b;
        const int distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the first of equal entries. With no entries the result is 0.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}
