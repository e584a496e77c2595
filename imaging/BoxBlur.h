#pragma once

#include <cstdint>

// Box blurs over ARGB buffers (see ArgbComposite.h) with a window of
// 2 x radius + 1 pixels, one pass along the rows and one along the columns.
// Their cost per pixel does not depend on the radius. A buffer whose work
// memory cannot be had stays unchanged.

// Blurs the alpha byte only. Places outside the picture count as
// transparent, so alpha fades towards the edges; red, green and blue stay.
// The radius is limited to the width and the height.
void BoxBlurAlpha(uint32_t* pixels, int width, int height, int radius);

// Blurs all four channels; a window reaching past an edge repeats the edge
// pixel, so a single-coloured buffer stays as it is.
void BoxBlurARGB(uint32_t* pixels, int width, int height, int radius);
