#pragma once

#include "imaging/TornEdges.h"

class XImage;

// Turns a 1-, 4-, 8- or 24-bit picture into a 32-bit ARGB picture with the
// image effects that are on in g_ImageEffectSettings: transparent where the
// capture mask g_pCaptureMask is pure white (the mask is read, never
// changed), then glare, torn edges, stroke and drop shadow on a canvas
// enlarged for the last two. Only size, depth and DIB are set on dst; it
// stays without a pixel block when the picture cannot be made.
void ApplyImageEffects(XImage* dst, const XImage* src, const TearRandom& random = SystemTearRandom);
