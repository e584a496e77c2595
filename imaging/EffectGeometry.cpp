/*
 * Turns effect settings into whole pixels: a checked conversion to int, the shadow's offset built
 * on it, and the canvas size built on that offset. Keeping the canvas and the shadow on the same
 * truncated offset makes the reserved room fit.
 */
#include "imaging/EffectGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

int TruncToInt(double v)
{
    // NaN passes through std::clamp unchanged, and converting it to int is undefined.
    if (std::isnan(v))
        return 0;
    return int(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX)));
}

ShadowOffset ComputeShadowOffset(float angle, int distance)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {TruncToInt(double(c) * distance), TruncToInt(double(s) * distance)};
}

EffectCanvas ComputeEffectCanvas(int width, int height, int strokeWidth, bool withShadow, int shadowDistance,
                                 int shadowSize, float shadowAngle)
{
    const int w = width + 2 * strokeWidth;
    const int h = height + 2 * strokeWidth;
    if (!withShadow)
        return {w, h, strokeWidth, strokeWidth};
    const ShadowOffset offset = ComputeShadowOffset(shadowAngle, shadowDistance);
    // On the canvas the shadow goes right by dx and down by -dy.
    const int dx = offset.dx;
    const int dy = -offset.dy;
    const int left = std::min(dx - shadowSize, 0);
    const int top = std::min(dy - shadowSize, 0);
    // A 100 x 50 picture with stroke 2, shadow size 5 and offset (7, 7) has w = 104, h = 54, dy =
    // -7, left = 0 and top = -12: the canvas is 116 x 66, the picture at (2, 14).
    return {std::max(w, w + dx + shadowSize) - left, std::max(h, h + dy + shadowSize) - top, strokeWidth - left,
            strokeWidth - top};
}
