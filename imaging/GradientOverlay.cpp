#include "imaging/GradientOverlay.h"

#include "imaging/ArgbComposite.h"
#include "imaging/EffectGeometry.h"

#include <algorithm>

namespace {

uint32_t channel(uint32_t colour, int shift)
{
    return (colour >> shift) & 0xFFu;
}

uint32_t scaledAlpha(double amount, double alpha)
{
    return uint32_t(std::clamp(TruncToInt(amount * alpha), 0, 255)) << 24;
}

}  // namespace

void ApplyGradientOverlay(uint32_t* pixels, int width, int height, int x1, int y1, int x2, int y2, uint32_t colour1,
                          uint32_t colour2, float amount, bool bandOnly)
{
    if (!pixels || width < 1 || height < 1)
        return;
    const int64_t ux = int64_t(x1) - x2;
    const int64_t uy = int64_t(y1) - y2;
    const int64_t length2 = ux * ux + uy * uy;
    if (length2 == 0)
        return;

    // The position along the gradient is s = n / length2 with the integer
    // n = (x - x2) ux + (y - y2) uy: 1 at the first point, 0 at the second.
    // Classifying by n keeps the ends exact; the overlay is recomputed only
    // when n changes (never along a row of a vertical gradient).
    const double a = double(amount);
    const uint32_t outside1 = (colour1 & 0x00FFFFFFu) | scaledAlpha(a, double(colour1 >> 24));
    const uint32_t outside2 = (colour2 & 0x00FFFFFFu) | scaledAlpha(a, double(colour2 >> 24));
    auto overlayAt = [&](int64_t n) {
        if (n <= 0)
            return outside2;
        if (n >= length2)
            return outside1;
        const double s = double(n) / double(length2);
        uint32_t result = scaledAlpha(a, (1 - s) * channel(colour2, 24) + s * channel(colour1, 24));
        for (int shift = 0; shift < 24; shift += 8) {
            const double c = (1 - s) * channel(colour2, shift) + s * channel(colour1, shift);
            result |= uint32_t(c) << shift;
        }
        return result;
    };

    int64_t cachedN = 0;
    uint32_t cachedOverlay = overlayAt(0);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = pixels + size_t(y) * size_t(width);
        int64_t n = (0 - int64_t(x2)) * ux + (int64_t(y) - y2) * uy;
        for (int x = 0; x < width; ++x, n += ux) {
            if (bandOnly && (n <= 0 || n >= length2))
                continue;
            if (n != cachedN) {
                cachedN = n;
                cachedOverlay = overlayAt(n);
            }
            row[x] = CompositeARGB(cachedOverlay, row[x]);
        }
    }
}
