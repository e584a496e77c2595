/*
 * Mirrors, flips and quarter-turns bitmaps by copying into a new one, so the source stays
 * unchanged. Each operation first makes a blank target with the source's properties, then fills it
 * either through a coordinate map or, for the flip, by whole rows. A null source or a failed
 * allocation gives a null bitmap.
 */
#include "platform/imaging/BitmapOrientation.h"

#include <cstring>

namespace platform {

namespace {

// An empty bitmap of the given size with everything but the pixels of the
// source.
LibraryBitmap blankLike(const LibraryBitmap& source, int width, int height, bool swapResolutions)
{
    LibraryBitmap out(width, height, source.bitsPerPixel());
    if (out.isNull())
        return out;
    if (!source.colorTable().empty())
        out.setColorTable(source.colorTable());
    out.setBitFields(source.bitFields());
    out.setHasAlpha(source.hasAlpha());
    // A quarter turn makes the old vertical axis horizontal, so the two resolutions change places
    // to keep the printed proportions.
    out.setXResolution(swapResolutions ? source.yResolution() : source.xResolution());
    out.setYResolution(swapResolutions ? source.xResolution() : source.yResolution());
    return out;
}

// Copies every pixel to the place map gives it. Whole-byte depths move
// their bytes; packed indices go through the index accessors.
template <typename Map>
void movePixels(const LibraryBitmap& source, LibraryBitmap& out, Map map)
{
    const int depth = source.bitsPerPixel();
    if (depth % 8 == 0) {
        const size_t bytes = size_t(depth / 8);
        for (int y = 0; y < source.height(); ++y) {
            const uchar* from = source.constScanLine(y);
            for (int x = 0; x < source.width(); ++x) {
                const auto [tx, ty] = map(x, y);
                std::memcpy(out.scanLine(ty) + size_t(tx) * bytes, from + size_t(x) * bytes, bytes);
            }
        }
        return;
    }
    // Below 8 bits several pixels can share a byte, so they cannot be moved by memcpy.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const auto [tx, ty] = map(x, y);
            out.setPixelIndex(tx, ty, source.pixelIndex(x, y));
        }
}

struct Place {
    int x;
    int y;
};

}  // namespace

LibraryBitmap mirroredLeftRight(const LibraryBitmap& source)
{
    if (source.isNull())
        return {};
    LibraryBitmap out = blankLike(source, source.width(), source.height(), false);
    if (out.isNull())
        return out;
    // In a row 5 wide, x 0 goes to 4 and x 2 stays where it is.
    const int last = source.width() - 1;
    movePixels(source, out, [last](int x, int y) { return Place{last - x, y}; });
    return out;
}

LibraryBitmap flippedUpsideDown(const LibraryBitmap& source)
{
    if (source.isNull())
        return {};
    LibraryBitmap out = blankLike(source, source.width(), source.height(), false);
    if (out.isNull())
        return out;
    // Whole rows keep their bytes, padding included.
    const qsizetype stride = source.stride();
    // Both bitmaps have the same width and depth and so the same stride. With 4 rows, row 0 lands
    // in row 3.
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(out.scanLine(source.height() - 1 - y), source.constScanLine(y), size_t(stride));
    return out;
}

LibraryBitmap rotatedQuarterTurn(const LibraryBitmap& source, bool clockwise)
{
    if (source.isNull())
        return {};
    LibraryBitmap out = blankLike(source, source.height(), source.width(), true);
    if (out.isNull())
        return out;
    const int lastX = source.width() - 1;
    const int lastY = source.height() - 1;
    // For a source 3 wide and 2 high the result is 2 wide and 3 high. Clockwise, the top left
    // pixel (0, 0) goes to (1, 0), the top right; counter-clockwise it goes to (0, 2), the bottom
    // left.
    if (clockwise)
        movePixels(source, out, [lastY](int x, int y) { return Place{lastY - y, x}; });
    else
        movePixels(source, out, [lastX](int x, int y) { return Place{y, lastX - x}; });
    return out;
}

}  // namespace platform
