/*
 * Changes the size of a picture in whole-number and fractional steps. ScaleDib first replicates
 * pixels until the picture is at least as large as wanted both ways, then shrinks it to the exact
 * size. Shrinking averages channel values, which palette indices do not allow, so it works at 24
 * bits and expands other depths first. A palette source is afterwards brought back to 8 bits if
 * its blended colours still fit.
 */
#include "imaging/DibScaling.h"

#include "imaging/DibReduction.h"
#include "imaging/XImage.h"

#include <cstring>
#include <limits>

namespace {

void report(const DibProgress& progress, int index, int total)
{
    if (progress)
        progress(index, total);
}

bool scalableDepth(int depth)
{
    return depth == 1 || depth == 4 || depth == 8 || depth == 24;
}

// Where rows (or columns) are dropped: line i goes when it equals
// trunc(c x ratio - 1) for the current drop counter c, and a kept line
// blends with the next when that one is the next to go. Both expressions
// take the product in single precision from the single-precision ratio;
// pictures made with this rule depend on exactly that rounding.
class DropRule {
public:
    DropRule(int from, int to) : m_ratio(from == to ? 0.0f : float(from) / float(from - to)) {}

    bool dropping() const { return m_ratio != 0.0f; }
    int dropAt(int counter) const { return int(float(counter) * m_ratio - 1.0f); }
    int blendFrom(int counter) const { return int(float(counter) * m_ratio - 2.0f); }

private:
    float m_ratio;
};

}  // namespace

DibResult ExpandDibTo24Bit(const Dib& src)
{
    const int depth = src.depth();
    if (depth != 1 && depth != 4 && depth != 8)
        return DibResult::failed(0);
    auto dst = Dib::allocate(src.width(), src.height(), 24);
    if (!dst)
        return DibResult::failed(IDS_INSUFFICIENT_MEMORY);
    const platform::RGBQUAD* table = src.palette();
    for (int y = 0; y < src.height(); ++y) {
        const uint8_t* in = src.row(y);
        uint8_t* out = dst->row(y);
        for (int x = 0; x < src.width(); ++x, out += 3) {
            const platform::RGBQUAD& c = table[ReadIndex(in, x, depth)];
            out[0] = c.rgbBlue;
            out[1] = c.rgbGreen;
            out[2] = c.rgbRed;
        }
    }
    return DibResult::made(std::move(*dst));
}

DibResult ReplicatePixels(const Dib& src, int kx, int ky, const DibProgress& progress)
{
    const int depth = src.depth();
    // Taken in 64 bits so that a product too large for an int is caught by the check below instead
    // of wrapping.
    const int64_t width = int64_t(src.width()) * kx;
    const int64_t height = int64_t(src.height()) * ky;
    if (!scalableDepth(depth) || kx < 1 || ky < 1 || width > std::numeric_limits<int32_t>::max() ||
        height > std::numeric_limits<int32_t>::max())
        return DibResult::failed(0);
    auto dst = Dib::allocateLike(src, int(width), int(height));
    if (!dst)
        return DibResult::failed(IDS_INSUFFICIENT_MEMORY);

    const size_t rowBytes = size_t(dst->stride());
    for (int y = 0; y < src.height(); ++y) {
        report(progress, y, src.height());
        const uint8_t* in = src.row(y);
        uint8_t* out = dst->row(y * ky);
        if (depth == 24) {
            for (int x = 0; x < src.width(); ++x, in += 3)
                for (int k = 0; k < kx; ++k, out += 3)
                    std::memcpy(out, in, 3);
        } else {
            // Below 8 bits several pixels share a byte, so the target position is counted in
            // pixels and WriteIndex places each one.
            for (int x = 0, to = 0; x < src.width(); ++x) {
                const int index = ReadIndex(in, x, depth);
                for (int k = 0; k < kx; ++k)
                    WriteIndex(out, to++, depth, index);
            }
        }
        // The first of the ky rows is finished by now; the others are copied from it over the full
        // stride, padding included.
        for (int k = 1; k < ky; ++k)
            std::memcpy(dst->row(y * ky + k), dst->row(y * ky), rowBytes);
    }
    return DibResult::made(std::move(*dst));
}

DibResult ShrinkImage24(const Dib& src, int width, int height, const DibProgress& progress)
{
    if (width < 1 || height < 1 || width > src.width() || height > src.height())
        return DibResult::failed(0);
    // Declared outside the branch because from points into it for the rest of the function.
    std::optional<Dib> expanded;
    const Dib* from = &src;
    if (src.depth() != 24) {
        expanded = ExpandDibTo24Bit(src).dib;
        if (!expanded)
            return DibResult::failed(IDS_INSUFFICIENT_MEMORY);
        from = &*expanded;
    }
    auto dst = Dib::allocate(width, height, 24);
    if (!dst)
        return DibResult::failed(IDS_INSUFFICIENT_MEMORY);

    const int w = from->width();
    const int h = from->height();
    const DropRule rows(h, height);
    const DropRule columns(w, width);
    int cy = 1;
    int outY = 0;
    // The outY test keeps writes inside dst even if rounding in the drop rule lets a row too many
    // through.
    for (int y = 0; y < h && outY < height; ++y) {
        report(progress, y, h);
        if (rows.dropping() && y == rows.dropAt(cy)) {
            ++cy;
            continue;
        }
        // The row before the last pairs with the last whether or not rows drop. The last row
        // itself never pairs, so row(y + 1) stays inside the picture. An unpaired row uses itself
        // as its partner, which leaves its values unchanged by the vertical average.
        const bool pairNext = y == h - 2 || (rows.dropping() && y < h - 2 && y >= rows.blendFrom(cy));
        const uint8_t* a = from->row(y);
        const uint8_t* b = pairNext ? from->row(y + 1) : a;
        uint8_t* out = dst->row(outY++);
        int cx = 1;
        int outX = 0;
        for (int x = 0; x < w && outX < width; ++x) {
            if (columns.dropping() && x == columns.dropAt(cx)) {
                ++cx;
                continue;
            }
            // Columns follow the same rule as rows. A paired column averages a 2 x 2 square,
            // otherwise only the two rows count. Sums are made in int and rounded down: 10, 20, 30
            // and 41 give 101 >> 2 = 25.
            const bool four = x == w - 2 || (columns.dropping() && x < w - 2 && x >= columns.blendFrom(cx));
            const uint8_t* pa = a + 3 * size_t(x);
            const uint8_t* pb = b + 3 * size_t(x);
            uint8_t* o = out + 3 * size_t(outX++);
            for (int c = 0; c < 3; ++c)
                o[c] = four ? uint8_t((pa[c] + pa[c + 3] + pb[c] + pb[c + 3]) >> 2) : uint8_t((pa[c] + pb[c]) >> 1);
        }
    }
    return DibResult::made(std::move(*dst));
}

DibResult ScaleDib(const Dib& src, int width, int height, const DibProgress& progress)
{
    if (width < 1 || height < 1 || !scalableDepth(src.depth()))
        return DibResult::failed(0);
    const int w = src.width();
    const int h = src.height();
    // Rounded up, so the replicated picture is never smaller than the target: from 100 to 250
    // pixels kx is 3, and 300 columns are then shrunk to 250. A side that does not grow gets
    // factor 1.
    const int kx = width / w + (width % w ? 1 : 0);
    const int ky = height / h + (height % h ? 1 : 0);

    DibResult shrunk;
    if (kx > 1 || ky > 1) {
        DibResult replicated = ReplicatePixels(src, kx, ky, progress);
        if (!replicated.dib)
            return replicated;
        // Both factors came out even, so the replicated picture is the answer, still with the
        // source's depth and palette.
        if (int64_t(kx) * w == width && int64_t(ky) * h == height)
            return replicated;
        shrunk = ShrinkImage24(*replicated.dib, width, height, progress);
    } else {
        shrunk = ShrinkImage24(src, width, height, progress);
    }
    if (!shrunk.dib || src.depth() == 24)
        return shrunk;
    // If the blending made more than 256 colours, or memory runs out, the 24-bit picture is
    // returned instead of an error.
    DibResult reduced = ReduceDibTo256Colors(*shrunk.dib);
    return reduced.dib ? std::move(reduced) : std::move(shrunk);
}
