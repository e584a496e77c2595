#pragma once

#include "platform/core/DibHeaders.h"
#include "platform/imaging/MemoryBlock.h"

#include <cstdint>
#include <functional>
#include <optional>

// A packed device-independent bitmap as the pixel operations see it: the
// header block (40-byte BITMAPINFOHEADER and colour table) and the pixel
// block of padded rows, the two blocks of an XImage. Rows of 1-, 4-, 8- and
// 24-bit DIBs run bottom-up; the 32-bit ARGB pictures made here run top-down
// with unpadded rows.
class Dib {
public:
    Dib() = default;

    // Checks that the blocks hold what the header promises (a colour table of
    // the depth's size, every row of pixels); nullopt for anything else, so an
    // operation never reads past a block it was handed.
    static std::optional<Dib> fromBlocks(platform::MemoryBlock header, platform::MemoryBlock bits);

    // New zero-filled blocks: a header of the given size and depth with a
    // zero colour table, and the pixel rows; nullopt when the memory cannot
    // be had or the size is not positive.
    static std::optional<Dib> allocate(int width, int height, int depth);
    // The same for a caller that writes every pixel: the pixel bytes are left
    // as the allocator gives them, only each row's bytes beyond its last
    // whole pixel byte are zero.
    static std::optional<Dib> allocateForOverwrite(int width, int height, int depth);
    // A new header, as allocate makes it, over pixel rows already held (the
    // block is shared, not copied); nullopt when the block is not exactly
    // the rows of that size.
    static std::optional<Dib> overBits(int width, int height, int depth, platform::MemoryBlock bits);

    // New zero-filled pixel rows at the model's depth with a copy of the
    // model's header (colour table and resolution included) that names the
    // new size; nullopt when the memory cannot be had.
    static std::optional<Dib> allocateLike(const Dib& model, int width, int height);

    // A deep copy of both blocks; nullopt when the memory cannot be had.
    std::optional<Dib> copy() const;

    // Bytes of one row: (depth x width + 31) / 32 x 4.
    static int64_t stride(int depth, int width);
    // Colour-table entries: 2, 16 or 256 at 1, 4 or 8 bits, none otherwise.
    static int paletteEntries(int depth);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int depth() const { return m_depth; }
    int64_t stride() const { return stride(m_depth, m_width); }
    // Bytes of all rows.
    int64_t bitsSize() const { return stride() * m_height; }

    const platform::MemoryBlock& header() const { return m_header; }
    const platform::MemoryBlock& bits() const { return m_bits; }

    // Stored row y (0 is the first row in the block).
    const uint8_t* row(int y) const;
    uint8_t* row(int y);

    int paletteEntries() const { return paletteEntries(m_depth); }
    const platform::RGBQUAD* palette() const;
    platform::RGBQUAD* palette();

    // Replaces the header's width, height and image-size fields (the rest,
    // resolution included, stays), for a copy of another image's header.
    void setHeaderSize(int width, int height);
    // The header's resolution fields, pixels per metre.
    int32_t xPelsPerMeter() const;
    int32_t yPelsPerMeter() const;
    void setPelsPerMeter(int32_t x, int32_t y);

private:
    static std::optional<Dib> allocateBlocks(int width, int height, int depth, bool zeroFilled);
    // The header block allocate makes: size and depth, a zero colour table.
    static platform::MemoryBlock headerBlock(int width, int height, int depth);
    Dib(platform::MemoryBlock header, platform::MemoryBlock bits, int width, int height, int depth);

    platform::MemoryBlock m_header;
    platform::MemoryBlock m_bits;
    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
};

// Index of pixel x in a row at 1, 4 or 8 bits (bit 7 and the high nibble
// first), and its replacement.
int ReadIndex(const uint8_t* row, int x, int depth);
void WriteIndex(uint8_t* row, int x, int depth, int index);

// Index of the colour-table entry nearest to (r, g, b) by squared distance;
// the first of equally near entries.
int NearestPaletteIndex(const platform::RGBQUAD* table, int entries, int r, int g, int b);

// String-table ids the pixel operations leave as the reason of a failure
// (besides 3129, IDS_INSUFFICIENT_MEMORY).
constexpr int IDS_MORE_THAN_16_COLORS = 3137;
constexpr int IDS_MORE_THAN_256_COLORS = 3139;

// What a pixel operation made: the new DIB, or none and the string-table id
// of the reason (0 where no reason is named).
struct DibResult {
    std::optional<Dib> dib;
    int errorId = 0;

    static DibResult made(Dib dib) { return {std::move(dib), 0}; }
    static DibResult failed(int errorId) { return {std::nullopt, errorId}; }
};

// Called before each row or palette entry an operation works on: the index
// about to be processed and the count of all of them.
using DibProgress = std::function<void(int index, int total)>;
