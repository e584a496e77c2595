/*
 * Draws outlines and shadows on ARGB pixel buffers in place. Both effects derive a second buffer
 * from the picture's alpha, blur it, and then merge it into the pixels. When that buffer cannot be
 * allocated, the picture stays unchanged.
 */
#include "imaging/StrokeAndShadow.h"

#include "imaging/ArgbComposite.h"
#include "imaging/BoxBlur.h"
#include "imaging/EffectGeometry.h"

#include <algorithm>
#include <new>
#include <vector>

void ApplyStroke(uint32_t* pixels, int width, int height, int radius, uint32_t colour)
{
    if (!pixels || radius < 1 || width < 1 || height < 1)
        return;
    const size_t count = size_t(width) * size_t(height);
    std::vector<uint32_t> blurred;
    try {
        blurred.assign(pixels, pixels + count);
    } catch (const std::bad_alloc&) {
        return;
    }
    BoxBlurAlpha(blurred.data(), width, height, radius);
    for (size_t i = 0; i < count; ++i) {
        // Blurring raises alpha just outside a shape, and those pixels take the colour outright,
        // without blending. A pixel with alpha 255 can never be below the blurred value, so opaque
        // parts survive.
        if ((pixels[i] >> 24) < (blurred[i] >> 24))
            pixels[i] = colour;
    }
}

void ApplyDropShadow(uint32_t* pixels, int width, int height, float opacity, int distance, int size, float angle,
                     bool keepPicture, bool solid)
{
    if (!pixels || width < 1 || height < 1)
        return;
    const size_t count = size_t(width) * size_t(height);
    std::vector<uint32_t> shadow;
    try {
        shadow.assign(count, 0);
    } catch (const std::bad_alloc&) {
        return;
    }

    const ShadowOffset offset = ComputeShadowOffset(angle, distance);
    const uint32_t full = uint32_t(std::clamp(TruncToInt(255.0 * double(opacity)), 0, 255));
    // Shadow pixel (x, y) takes the picture's alpha at (x - dx, y + dy).
    for (int y = 0; y < height; ++y) {
        // Computed in 64 bits so that a large offset cannot overflow; where the source falls
        // outside the picture, the shadow stays transparent.
        const int64_t sy = int64_t(y) + offset.dy;
        if (sy < 0 || sy >= height)
            continue;
        const uint32_t* from = pixels + size_t(sy) * size_t(width);
        uint32_t* to = shadow.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            const int64_t sx = int64_t(x) - offset.dx;
            if (sx < 0 || sx >= width)
                continue;
            const uint32_t a = from[sx] >> 24;
            uint32_t shade = 0;
            // With solid, partly transparent pixels cast the full shade. At opacity 1.0, alpha 100
            // gives a shade of 100, or 255 when solid.
            if (a == 255 || (a != 0 && solid))
                shade = full;
            else if (a != 0)
                shade = uint32_t(std::clamp(TruncToInt(double(a) * double(opacity)), 0, 255));
            // Only alpha is set, so the shadow is black.
            to[x] = shade << 24;
        }
    }
    BoxBlurAlpha(shadow.data(), width, height, size);

    for (size_t i = 0; i < count; ++i) {
        // Without keepPicture the shadow replaces the picture entirely.
        if (!keepPicture)
            pixels[i] = shadow[i];
        else if (solid) {
            // Solid mode fills only fully transparent pixels and leaves soft edges unblended.
            if ((pixels[i] >> 24) == 0)
                pixels[i] = shadow[i];
        } else {
            pixels[i] = CompositeARGB(pixels[i], shadow[i]);
        }
    }
}
