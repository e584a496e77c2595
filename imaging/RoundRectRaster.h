#pragma once

#include <cstdint>

// Fills a rounded rectangle of w x h pixels with its top-left corner at
// (left, top) into an ARGB buffer: a pixel belongs to the shape when its
// centre lies inside the rectangle whose corners are quarters of an ellipse
// corner pixels wide and high (each limited to the rectangle's size).
// Parts outside the buffer are cut off.
void FillRoundRect(uint32_t* pixels, int width, int height, int left, int top, int w, int h, int corner,
                   uint32_t colour);
