/*
 * Copies bytes into newly allocated blocks, passing on a null block when the allocation fails.
 */
#include "common/GlobalMemory.h"

#include <algorithm>
#include <cstring>

using platform::MemoryBlock;

MemoryBlock CopyGlobalMemory(const MemoryBlock& block, size_t count)
{
    MemoryBlock copy = MemoryBlock::allocate(count);
    // With count 100 and a 40-byte source, 40 bytes are copied and the other 60 stay zero.
    if (copy && block)
        std::memcpy(copy.data(), block.data(), std::min(count, block.size()));
    return copy;
}

MemoryBlock CopyToGlobalMemory(const void* bytes, size_t count)
{
    MemoryBlock copy = MemoryBlock::allocateForOverwrite(count);
    if (copy)
        std::memcpy(copy.data(), bytes, count);
    return copy;
}
