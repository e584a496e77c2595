#pragma once

// Shared arithmetic of the image effects.

// trunc(v) toward zero, held inside the int range (out-of-range settings
// must not make the conversion undefined).
int TruncToInt(double v);

// The shadow's offset for a distance at an angle in radians: dx =
// trunc(cos x distance), dy = trunc(sin x distance), cosine and sine taken in
// single precision. Row 0 is the top, so the shadow lies dy rows *above*.
struct ShadowOffset {
    int dx = 0;
    int dy = 0;
};
ShadowOffset ComputeShadowOffset(float angle, int distance);

// Where a picture of width x height lands on a canvas that leaves room for a
// stroke of strokeWidth pixels and, with withShadow, for a shadow at distance
// and angle blurred by shadowSize: the canvas size and the picture's
// top-left corner on it.
struct EffectCanvas {
    int width = 0;
    int height = 0;
    int pictureX = 0;
    int pictureY = 0;
};
EffectCanvas ComputeEffectCanvas(int width, int height, int strokeWidth, bool withShadow, int shadowDistance,
                                 int shadowSize, float shadowAngle);
