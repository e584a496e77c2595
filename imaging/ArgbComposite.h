#pragma once

#include <cstdint>

// ARGB buffers: width x height 32-bit pixels, rows top-down without gaps,
// alpha in bits 24-31, red 16-23, green 8-15, blue 0-7, not premultiplied
// (the memory of a QImage::Format_ARGB32 image).

// top over bottom with the system's own integer weights.
uint32_t CompositeARGB(uint32_t top, uint32_t bottom);

// Blends the block of src at (srcX, srcY) onto dst at (dstX, dstY), each
// source pixel weighted by opacity x its alpha.
void BlendARGBBuffer(uint32_t* dst, int dstWidth, int dstHeight, int dstX, int dstY, int blockWidth, int blockHeight,
                     const uint32_t* src, int srcWidth, int srcHeight, int srcX, int srcY, float opacity);
