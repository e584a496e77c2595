#pragma once

#include <cstdint>

// Composites a linear gradient over an ARGB buffer (see ArgbComposite.h):
// colour1 at (x1, y1), colour2 at (x2, y2), alphas scaled by amount. Beyond
// the two points the end colours continue, unless bandOnly leaves those
// pixels untouched. Nothing happens when the two points coincide.
void ApplyGradientOverlay(uint32_t* pixels, int width, int height, int x1, int y1, int x2, int y2, uint32_t colour1,
                          uint32_t colour2, float amount, bool bandOnly);
