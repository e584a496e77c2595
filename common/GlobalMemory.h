#pragma once

#include "platform/imaging/MemoryBlock.h"

#include <cstddef>

// Copies into new blocks that the caller owns (clipboard data, packed
// bitmaps). A null block when the memory cannot be had; the caller reports
// "Insufficient memory!".

// A new zero-filled block of count bytes starting with the first count bytes
// of the source (as many as it has).
platform::MemoryBlock CopyGlobalMemory(const platform::MemoryBlock& block, size_t count);

// A new block holding a copy of count bytes.
platform::MemoryBlock CopyToGlobalMemory(const void* bytes, size_t count);
