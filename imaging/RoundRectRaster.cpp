#include "imaging/RoundRectRaster.h"

#include <algorithm>

namespace {

// Pixels cut off at each end of row y (counted from the nearer of the top
// and bottom edges) by corner ellipses of ew x eh pixels. Integer test of
// the pixel centre ((2x + 1 - ew) / ew)^2 + ((2y + 1 - eh) / eh)^2 <= 1.
int cornerInset(int y, int ew, int eh)
{
    if (2 * y + 1 >= eh || ew < 1)
        return 0;
    const int64_t w2 = int64_t(ew) * ew;
    const int64_t h2 = int64_t(eh) * eh;
    const int64_t dy = 2 * int64_t(y) + 1 - eh;
    for (int x = 0; 2 * x + 1 < ew; ++x) {
        const int64_t dx = 2 * int64_t(x) + 1 - ew;
        if (dx * dx * h2 + dy * dy * w2 <= w2 * h2)
            return x;
    }
    return ew / 2;
}

}  // namespace

void FillRoundRect(uint32_t* pixels, int width, int height, int left, int top, int w, int h, int corner,
                   uint32_t colour)
{
    if (!pixels || w < 1 || h < 1)
        return;
    const int ew = std::clamp(corner, 0, w);
    const int eh = std::clamp(corner, 0, h);
    for (int y = 0; y < h; ++y) {
        const int64_t by = int64_t(top) + y;
        if (by < 0 || by >= height)
            continue;
        const int inset = cornerInset(std::min(y, h - 1 - y), ew, eh);
        const int64_t from = std::max<int64_t>(int64_t(left) + inset, 0);
        const int64_t to = std::min<int64_t>(int64_t(left) + w - inset, width);
        uint32_t* row = pixels + size_t(by) * size_t(width);
        for (int64_t x = from; x < to; ++x)
            row[x] = colour;
    }
}
