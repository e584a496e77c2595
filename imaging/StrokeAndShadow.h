#pragma once

#include <cstdint>

// Stroke and drop shadow over ARGB buffers (see ArgbComposite.h). A buffer
// whose work copy cannot be had stays unchanged.

// Paints colour on every pixel less opaque than the shape's alpha blurred at
// radius: a ring around the shape; opaque pixels never change.
void ApplyStroke(uint32_t* pixels, int width, int height, int radius, uint32_t colour);

// Makes a black shadow of the picture's alpha at distance and angle
// (radians; 315 degrees lies right and down), blurred at size.
// keepPicture and solid: the shadow shows only where the picture is fully
// transparent. keepPicture alone: the picture is composited over the shadow.
// Without keepPicture the buffer becomes the shadow.
void ApplyDropShadow(uint32_t* pixels, int width, int height, float opacity, int distance, int size, float angle,
                     bool keepPicture, bool solid);
