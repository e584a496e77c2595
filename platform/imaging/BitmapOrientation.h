#pragma once

#include "platform/imaging/LibraryBitmap.h"

namespace platform {

// The picture turned or mirrored as a whole, at its own depth with its colour
// table, bit fields, alpha and resolutions (swapped with the axes by a quarter
// turn). Null when the source is null or the memory cannot be had.

// Left and right exchanged.
LibraryBitmap mirroredLeftRight(const LibraryBitmap& source);
// Upside down.
LibraryBitmap flippedUpsideDown(const LibraryBitmap& source);
// A quarter turn clockwise or counter-clockwise; the result is height wide
// and width high, so no pixel is lost and none is left uncovered.
LibraryBitmap rotatedQuarterTurn(const LibraryBitmap& source, bool clockwise);

}  // namespace platform
