/*
 * Surrounds a picture with a mat and an outer frame. FrameDib checks depth and size, turns both
 * colours into values of the working depth and hands paint a small reader for source pixels, so
 * one loop serves palette and true-colour pictures. Sources of 4, 8 and 24 bits are painted at
 * their own depth; a 1-bit source passes through a 24-bit picture and the reductions of
 * DibReduction. The source is only read.
 */
#include "imaging/DibFrame.h"

#include "imaging/DibReduction.h"
#include "imaging/XImage.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// A pixel value at the DIB's depth: an index, or blue | green << 8 | red << 16.
void put(uint8_t* row, int x, int depth, uint32_t value)
{
    // x is widened to size_t before the multiplication because 3 * x leaves the int range from x =
    // 715827883 on.
    if (depth == 24) {
        uint8_t* p = row + 3 * size_t(x);
        p[0] = uint8_t(value);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value >> 16);
    } else {
        WriteIndex(row, x, depth, int(value));
    }
}

uint32_t trueColour(platform::COLORREF c)
{
    // Red and blue change places: the COLORREF 0x0000FF, pure red, becomes 0xFF0000, which put
    // stores as the bytes 0, 0, 255.
    return uint32_t(platform::GetBValue(c)) | uint32_t(platform::GetGValue(c)) << 8 |
           uint32_t(platform::GetRValue(c)) << 16;
}

uint32_t paletteIndex(const Dib& dib, platform::COLORREF c)
{
    // The index is looked up in the source's palette but written into the new picture, so both
    // must hold the same table.
    return uint32_t(NearestPaletteIndex(dib.palette(), dib.paletteEntries(), platform::GetRValue(c),
                                        platform::GetGValue(c), platform::GetBValue(c)));
}

// Fills dst (of the source's size grown by the two bands on every side)
// with frame, mat and the source picture; pixel(row, x) gives source pixel
// values at dst's depth.
template <typename SourcePixel>
void paint(Dib& dst, const Dib& src, int frame, int band, uint32_t frameValue, uint32_t matValue,
           SourcePixel sourcePixel, const DibProgress& progress)
{
    // band counts frame and mat together, so frame <= band must hold and dst must be 2 * band
    // larger than src both ways. With a frame of 3 and a mat of 5, band is 8: columns 0 to 2 are
    // frame, 3 to 7 mat, and source column 0 lands on column 8.
    const int width = dst.width();
    const int height = dst.height();
    const int depth = dst.depth();
    auto fill = [&](uint8_t* row, int from, int to, uint32_t value) {
        for (int x = from; x < to; ++x)
            put(row, x, depth, value);
    };
    for (int y = 0; y < height; ++y) {
        uint8_t* row = dst.row(y);
        if (y < frame || y >= height - frame) {
            fill(row, 0, width, frameValue);
            continue;
        }
        fill(row, 0, frame, frameValue);
        fill(row, width - frame, width, frameValue);
        if (y < band || y >= height - band) {
            fill(row, frame, width - frame, matValue);
            continue;
        }
        // Only rows that hold source pixels are reported, so progress is measured against the
        // source's height, not dst's.
        const int sy = y - band;
        if (progress)
            progress(sy, src.height());
        fill(row, frame, band, matValue);
        fill(row, width - band, width - frame, matValue);
        const uint8_t* in = src.row(sy);
        for (int x = 0; x < src.width(); ++x)
            put(row, band + x, depth, sourcePixel(in, x));
    }
}

}  // namespace

DibResult FrameDib(const Dib& src, const FrameStyle& style, const DibProgress& progress)
{
    const int depth = src.depth();
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24)
        return DibResult::failed(0);
    const int frame = std::max(style.frameWidth, 0);
    // Two large widths could overflow an int, so they are added in 64 bits and capped; a capped
    // band then fails the size check below.
    const int band =
        int(std::min<int64_t>(int64_t(frame) + std::max(style.matWidth, 0), std::numeric_limits<int32_t>::max()));
    const int64_t width = int64_t(src.width()) + 2 * int64_t(band);
    const int64_t height = int64_t(src.height()) + 2 * int64_t(band);
    if (width > std::numeric_limits<int32_t>::max() || height > std::numeric_limits<int32_t>::max())
        return DibResult::failed(IDS_INSUFFICIENT_MEMORY);

    if (depth == 1) {
        // Framed in true colour, so any frame and mat colours show as they
        // are, then brought down again; black and white stay 1 bit.
        auto framed = Dib::allocate(int(width), int(height), 24);
        if (!framed)
            return DibResult::failed(IDS_INSUFFICIENT_MEMORY);
        framed->setPelsPerMeter(src.xPelsPerMeter(), src.yPelsPerMeter());
        const platform::RGBQUAD* table = src.palette();
        auto sourcePixel = [&](const uint8_t* in, int x) {
            const platform::RGBQUAD& c = table[ReadIndex(in, x, 1)];
            return uint32_t(c.rgbBlue) | uint32_t(c.rgbGreen) << 8 | uint32_t(c.rgbRed) << 16;
        };
        paint(*framed, src, frame, band, trueColour(style.frameColor), trueColour(style.matColor), sourcePixel, {});
        // At most four colours occur here, two from the palette and two from the style, so there
        // are never too many to reduce. Black and white with a red frame makes three, which gives
        // 4 bits.
        std::optional<Dib> reduced = ReduceDibToSmallestDepth(*framed);
        if (!reduced)
            return DibResult::made(std::move(*framed));
        // The reduction allocates fresh pictures and does not carry the resolution over, so it is
        // set a second time.
        reduced->setPelsPerMeter(src.xPelsPerMeter(), src.yPelsPerMeter());
        return DibResult::made(std::move(*reduced));
    }

    auto dst = Dib::allocateLike(src, int(width), int(height));
    if (!dst)
        return DibResult::failed(IDS_INSUFFICIENT_MEMORY);
    if (depth == 24) {
        auto sourcePixel = [](const uint8_t* in, int x) {
            const uint8_t* p = in + 3 * size_t(x);
            return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        };
        paint(*dst, src, frame, band, trueColour(style.frameColor), trueColour(style.matColor), sourcePixel, progress);
    } else {
        auto sourcePixel = [depth](const uint8_t* in, int x) { return uint32_t(ReadIndex(in, x, depth)); };
        paint(*dst, src, frame, band, paletteIndex(src, style.frameColor), paletteIndex(src, style.matColor),
              sourcePixel, progress);
    }
    return DibResult::made(std::move(*dst));
}
