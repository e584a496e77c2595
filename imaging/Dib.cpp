#include "imaging/Dib.h"

#include "platform/core/LittleEndian.h"

#include <limits>
#include <new>

namespace {

constexpr qsizetype kHeaderSize = platform::BITMAPINFOHEADER::kSize;

void writeInt32(QByteArray& block, qsizetype at, int32_t value)
{
    qToLittleEndian(value, block.data() + at);
}

int32_t readInt32(const QByteArray& block, qsizetype at)
{
    return platform::readLE<int32_t>(block.constData() + at);
}

}  // namespace

std::optional<QByteArray> AllocateBlock(int64_t size)
{
    if (size < 0 || size > std::numeric_limits<qsizetype>::max() / 2)
        return std::nullopt;
    try {
        return QByteArray(qsizetype(size), '\0');
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

Dib::Dib(QByteArray header, QByteArray bits, int width, int height, int depth)
    : m_header(std::move(header))
    , m_bits(std::move(bits))
    , m_width(width)
    , m_height(height)
    , m_depth(depth)
{
}

int64_t Dib::stride(int depth, int width)
{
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

std::optional<Dib> Dib::fromBlocks(QByteArray header, QByteArray bits)
{
    const auto head = platform::BITMAPINFOHEADER::parse(header);
    if (!head || head->biWidth < 1 || head->biHeight < 1)
        return std::nullopt;
    const int depth = head->biBitCount;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32)
        return std::nullopt;
    if (header.size() < kHeaderSize + 4 * paletteEntries(depth))
        return std::nullopt;
    if (bits.size() / stride(depth, head->biWidth) < head->biHeight)
        return std::nullopt;
    return Dib(std::move(header), std::move(bits), head->biWidth, head->biHeight, depth);
}

std::optional<Dib> Dib::allocate(int width, int height, int depth)
{
    const bool knownDepth = paletteEntries(depth) != 0 || depth == 24 || depth == 32;
    if (width < 1 || height < 1 || !knownDepth)
        return std::nullopt;
    const int64_t bitsSize = stride(depth, width) * height;
    if (bitsSize > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    auto header = AllocateBlock(kHeaderSize + 4 * paletteEntries(depth));
    auto bits = header ? AllocateBlock(bitsSize) : std::nullopt;
    if (!bits)
        return std::nullopt;
    platform::BITMAPINFOHEADER head;
    head.biWidth = width;
    head.biHeight = height;
    head.biBitCount = uint16_t(depth);
    const QByteArray fields = head.toBytes();
    std::copy(fields.begin(), fields.end(), header->begin());
    return Dib(std::move(*header), std::move(*bits), width, height, depth);
}

std::optional<Dib> Dib::allocateLike(const Dib& model, int width, int height)
{
    if (width < 1 || height < 1)
        return std::nullopt;
    auto header = AllocateBlock(model.m_header.size());
    auto bits = header ? AllocateBlock(stride(model.m_depth, width) * height) : std::nullopt;
    if (!bits)
        return std::nullopt;
    std::copy(model.m_header.begin(), model.m_header.end(), header->begin());
    Dib dib(std::move(*header), std::move(*bits), width, height, model.m_depth);
    dib.setHeaderSize(width, height);
    return dib;
}

std::optional<Dib> Dib::copy() const
{
    auto header = AllocateBlock(m_header.size());
    auto bits = header ? AllocateBlock(m_bits.size()) : std::nullopt;
    if (!bits)
        return std::nullopt;
    std::copy(m_header.begin(), m_header.end(), header->begin());
    std::copy(m_bits.begin(), m_bits.end(), bits->begin());
    return Dib(std::move(*header), std::move(*bits), m_width, m_height, m_depth);
}

const uint8_t* Dib::row(int y) const
{
    return reinterpret_cast<const uint8_t*>(m_bits.constData()) + stride() * y;
}

uint8_t* Dib::row(int y)
{
    return reinterpret_cast<uint8_t*>(m_bits.data()) + stride() * y;
}

const platform::RGBQUAD* Dib::palette() const
{
    return reinterpret_cast<const platform::RGBQUAD*>(m_header.constData() + kHeaderSize);
}

platform::RGBQUAD* Dib::palette()
{
    return reinterpret_cast<platform::RGBQUAD*>(m_header.data() + kHeaderSize);
}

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
        row[x >> 3] = uint8_t(index ? row[x >> 3] | bit : row[x >> 3] & ~bit);
        break;
    }
    case 4:
        row[x >> 1] = (x & 1) ? uint8_t((row[x >> 1] & 0xF0) | (index & 0x0F))
                              : uint8_t((row[x >> 1] & 0x0F) | (index << 4));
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
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}
