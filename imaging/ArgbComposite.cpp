#include "imaging/ArgbComposite.h"

#include <algorithm>
#include <bit>

static_assert(std::endian::native == std::endian::little,
              "ARGB buffers are read as 32-bit values laid out B, G, R, A in memory");

uint32_t CompositeARGB(uint32_t top, uint32_t bottom)
{
    const int at = int(top >> 24);
    const int ab = int(bottom >> 24);
    if (at == 255 || ab == 0)
        return top;
    if (at == 0)
        return bottom;
    // The colour weight d is not the top's alpha: it is what the bottom
    // leaves over, so a translucent top over a translucent bottom leans
    // towards the top. Stored pictures were made with this rule.
    const int c = (255 - at) * ab / 255;
    const int d = 255 - c;
    uint32_t result = uint32_t(at + c) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const int t = int((top >> shift) & 0xFF);
        const int b = int((bottom >> shift) & 0xFF);
        result |= uint32_t(b + (t - b) * d / 255) << shift;
    }
    return result;
}

void BlendARGBBuffer(uint32_t* dst, int dstWidth, int dstHeight, int dstX, int dstY, int blockWidth, int blockHeight,
                     const uint32_t* src, int srcWidth, int srcHeight, int srcX, int srcY, float opacity)
{
    if (!dst || !src)
        return;
    // A block that starts left of or above the destination loses the part
    // that lies outside, so its source moves on by the same amount.
    if (dstX < 0) {
        srcX -= dstX;
        blockWidth += dstX;
        dstX = 0;
    }
    if (dstY < 0) {
        srcY -= dstY;
        blockHeight += dstY;
        dstY = 0;
    }
    srcX = std::max(srcX, 0);
    srcY = std::max(srcY, 0);
    blockWidth = std::max(0, std::min({blockWidth, dstWidth - dstX, srcWidth - srcX}));
    blockHeight = std::max(0, std::min({blockHeight, dstHeight - dstY, srcHeight - srcY}));
    const float weight = std::clamp(opacity, 0.0f, 1.0f);

    for (int y = 0; y < blockHeight; ++y) {
        const uint32_t* s = src + size_t(srcY + y) * size_t(srcWidth) + size_t(srcX);
        uint32_t* d = dst + size_t(dstY + y) * size_t(dstWidth) + size_t(dstX);
        for (int x = 0; x < blockWidth; ++x) {
            const uint32_t sp = s[x];
            const int b = int(weight * float(sp >> 24));
            if (b == 255) {
                d[x] = sp;
                continue;
            }
            if (b == 0)
                continue;
            const uint32_t dp = d[x];
            uint32_t out = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t sc = (sp >> shift) & 0xFF;
                const uint32_t dc = (dp >> shift) & 0xFF;
                out |= ((sc * uint32_t(b) + dc * uint32_t(255 - b)) >> 8) << shift;
            }
            d[x] = out;
        }
    }
}
