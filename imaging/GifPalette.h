#pragma once

#include "platform/imaging/LibraryBitmap.h"

#include <cstdint>

// The 8-bit picture a GIF is written from. A 24-bit DIB is first reduced by
// the network quantiser (on a copy: the image itself is never changed),
// then the octree quantiser makes a palette of at most 256 colours from the
// DIB, and the bitmap is mapped onto exactly that palette. header is the
// DIB's 40-byte header with its colour table, bits its rows. Null when the
// memory cannot be had.
platform::LibraryBitmap QuantizeForGif(const platform::LibraryBitmap& bitmap, const uint8_t* header,
                                       const uint8_t* bits);

// How many pictures QuantizeForGif has been asked to reduce in this
// process: a GIF file kept from earlier is seen not to be made again.
uint64_t GifQuantizationCount();
