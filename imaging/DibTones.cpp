/*
 * Changes the colours of a picture while its size stays the same: grey, inverted, black and white,
 * or one colour swapped for another. Where a palette exists, the work is done on its entries as
 * far as possible, and pixels are touched only when their indices must change. The first three
 * conversions return a new picture; ReplaceColourInDib edits the one it is given.
 */
#include "imaging/DibTones.h"

#include "imaging/XImage.h"
#include "platform/imaging/VgaColorTable.h"

#include <algorithm>
#include <cstring>

namespace {

void report(const DibProgress& progress, int index, int total)
{
    if (progress)
        progress(index, total);
}

void writeGreyRamp(platform::RGBQUAD* table)
{
    for (int k = 0; k < 256; ++k)
        table[k] = platform::RGBQUAD{uint8_t(k), uint8_t(k), uint8_t(k), 0};
}

uint8_t greyOf(const platform::RGBQUAD& c)
{
    return uint8_t(GreyLevel(c.rgbRed, c.rgbGreen, c.rgbBlue));
}

}  // namespace

int GreyLevel(int r, int g, int b)
{
    // The weights add up to 100, so 0 to 255 in gives 0 to 255 out and equal channels keep their
    // value. The division rounds down: pure red gives 7650 / 100 = 76, pure green 150, pure blue
    // 28.
    return (30 * r + 59 * g + 11 * b) / 100;
}

DibResult GrayscaleDib(const Dib& src, const DibProgress& progress)
{
    const int depth = src.depth();
    if (depth != 4 && depth != 8 && depth != 24)
        return DibResult::failed(0);

    if (depth == 24) {
        auto dst = Dib::allocate(src.width(), src.height(), 8);
        if (!dst)
            return DibResult::failed(IDS_INSUFFICIENT_MEMORY);
        // With the ramp as palette, index and grey level are the same number, so the level can be
        // stored directly as the pixel.
        writeGreyRamp(dst->palette());
        for (int y = 0; y < src.height(); ++y) {
            report(progress, y, src.height());
            const uint8_t* in = src.row(y);
            uint8_t* out = dst->row(y);
            for (int x = 0; x < src.width(); ++x, in += 3)
                out[x] = uint8_t(GreyLevel(in[2], in[1], in[0]));
        }
        return DibResult::made(std::move(*dst));
    }

    auto dst = src.copy();
    if (!dst)
        return DibResult::failed(IDS_INSUFFICIENT_MEMORY);
    platform::RGBQUAD* table = dst->palette();
    // Sixteen entries cannot hold a full ramp, so the entries turn grey in place and the pixels
    // keep their indices.
    if (depth == 4) {
        for (int i = 0; i < 16; ++i) {
            report(progress, i, 16);
            const uint8_t grey = greyOf(table[i]);
            table[i].rgbRed = table[i].rgbGreen = table[i].rgbBlue = grey;
        }
        return DibResult::made(std::move(*dst));
    }

    // The levels must be saved before writeGreyRamp overwrites the table they come from. Each
    // pixel then moves from its old index to its level: if entry 5 is pure red, pixels of 5 become
    // 76.
    uint8_t greyOfIndex[256];
    for (int i = 0; i < 256; ++i)
        greyOfIndex[i] = greyOf(table[i]);
    for (int y = 0; y < dst->height(); ++y) {
        report(progress, y, dst->height());
        uint8_t* row = dst->row(y);
        for (int x = 0; x < dst->width(); ++x)
            row[x] = greyOfIndex[row[x]];
    }
    writeGreyRamp(table);
    return DibResult::made(std::move(*dst));
}

DibResult InvertDib(const Dib& src, const DibProgress& progress)
{
    const int depth = src.depth();
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24)
        return DibResult::failed(0);
    auto dst = src.copy();
    if (!dst)
        return DibResult::failed(IDS_INSUFFICIENT_MEMORY);
    if (depth == 24) {
        // Only the pixel bytes are inverted; the padding at the end of a row keeps its value.
        const size_t bytes = size_t(dst->width()) * 3;
        for (int y = 0; y < dst->height(); ++y) {
            report(progress, y, dst->height());
            uint8_t* row = dst->row(y);
            for (size_t i = 0; i < bytes; ++i)
                row[i] = uint8_t(255 - row[i]);
        }
        return DibResult::made(std::move(*dst));
    }
    // Inverting the entries inverts the pixels that refer to them, so the indices stay. A second
    // call restores the colours, as 255 - (255 - v) is v.
    platform::RGBQUAD* table = dst->palette();
    const int entries = dst->paletteEntries();
    for (int i = 0; i < entries; ++i) {
        report(progress, i, entries);
        table[i].rgbBlue = uint8_t(255 - table[i].rgbBlue);
        table[i].rgbGreen = uint8_t(255 - table[i].rgbGreen);
        table[i].rgbRed = uint8_t(255 - table[i].rgbRed);
    }
    return DibResult::made(std::move(*dst));
}

const std::array<platform::RGBQUAD, 16>& VgaColours()
{
    return platform::kVgaColorTable;
}

DibResult BlackWhiteDib(const Dib& src, const BlackWhiteClasses& classes, const DibProgress& progress)
{
    const int depth = src.depth();
    if (depth != 4 && depth != 8 && depth != 24)
        return DibResult::failed(0);
    auto dst = Dib::allocate(src.width(), src.height(), 1);
    if (!dst)
        return DibResult::failed(IDS_INSUFFICIENT_MEMORY);
    auto isWhite = [&](int r, int g, int b) {
        // classes is indexed by position in the VGA table, so its order must match that table.
        // Only the value 1 means white; anything else gives black.
        return classes[size_t(NearestPaletteIndex(VgaColours().data(), 16, r, g, b))] == 1;
    };

    // Each palette entry is classified once, so a pixel costs one table lookup instead of a
    // nearest-colour search.
    bool whiteOfIndex[256] = {};
    for (int i = 0; i < src.paletteEntries(); ++i) {
        const platform::RGBQUAD& c = src.palette()[i];
        whiteOfIndex[i] = isWhite(c.rgbRed, c.rgbGreen, c.rgbBlue);
    }
    // Screen pictures repeat colours along a row; the last answer is kept.
    uint32_t lastColour = 0xFFFFFFFFu;
    bool lastWhite = false;
    for (int y = 0; y < src.height(); ++y) {
        report(progress, y, src.height());
        const uint8_t* in = src.row(y);
        uint8_t* out = dst->row(y);
        for (int x = 0; x < src.width(); ++x) {
            bool white;
            if (depth == 24) {
                const uint8_t* p = in + 3 * size_t(x);
                const uint32_t colour = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
                // A pixel's colour has nothing above bit 23, so it never equals the starting value
                // 0xFFFFFFFF and the first pixel is always classified.
                if (colour != lastColour) {
                    lastColour = colour;
                    lastWhite = isWhite(p[2], p[1], p[0]);
                }
                white = lastWhite;
            } else {
                white = whiteOfIndex[ReadIndex(in, x, depth)];
            }
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Black pixels are
            // not written, so they depend on the new picture starting out as zeros.
            if (white)
                out[x >> 3] = uint8_t(out[x >> 3] | (0x80 >> (x & 7)));
        }
    }
    // Set bits mean white through this entry; entry 0 is left as allocated and stands for black.
    dst->palette()[1] = platform::RGBQUAD{255, 255, 255, 0};
    return DibResult::made(std::move(*dst));
}

void ReplaceColourInDib(Dib& dib, platform::COLORREF from, platform::COLORREF to, const StoredArea& area,
                        const DibProgress& progress)
{
    if (dib.depth() != 24)
        return;
    // The area is cut to the picture, with right and top exclusive. Using left and bottom as lower
    // limits turns a reversed area into an empty one: left 80 and right 20 give right = 80, and
    // nothing is replaced. Rows are counted as stored, so bottom is the smaller number.
    const int left = std::clamp(area.left, 0, dib.width());
    const int right = std::clamp(area.right, left, dib.width());
    const int bottom = std::clamp(area.bottom, 0, dib.height());
    const int top = std::clamp(area.top, bottom, dib.height());
    const uint8_t fromPixel[3] = {platform::GetBValue(from), platform::GetGValue(from), platform::GetRValue(from)};
    const uint8_t toPixel[3] = {platform::GetBValue(to), platform::GetGValue(to), platform::GetRValue(to)};
    for (int y = 0; y < dib.height(); ++y) {
        report(progress, y, dib.height());
        // Rows outside the area are skipped only after the report, so progress still runs over the
        // full height.
        if (y < bottom || y >= top)
            continue;
        uint8_t* p = dib.row(y) + 3 * size_t(left);
        // Only an exact match of all three bytes is replaced; a colour one step away stays.
        for (int x = left; x < right; ++x, p += 3)
            if (std::memcmp(p, fromPixel, 3) == 0)
                std::memcpy(p, toPixel, 3);
    }
}
