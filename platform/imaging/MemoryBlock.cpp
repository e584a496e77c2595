#include "platform/imaging/MemoryBlock.h"

#include <cstring>
#include <new>

namespace platform {

MemoryBlock::MemoryBlock(std::shared_ptr<uint8_t[]> bytes, size_t size)
    : m_bytes(std::move(bytes)), m_size(size)
{
}

MemoryBlock MemoryBlock::allocateForOverwrite(size_t size)
{
    if (size == 0 || size > kMaxSize)
        return {};
    uint8_t* bytes = new (std::nothrow) uint8_t[size];
    if (!bytes)
        return {};
    try {
        return MemoryBlock(std::shared_ptr<uint8_t[]>(bytes), size);
    } catch (const std::bad_alloc&) {
        delete[] bytes;
        return {};
    }
}

MemoryBlock MemoryBlock::allocate(size_t size)
{
    MemoryBlock block = allocateForOverwrite(size);
    if (block)
        std::memset(block.data(), 0, size);
    return block;
}

MemoryBlock MemoryBlock::clone() const
{
    if (!m_bytes)
        return {};
    MemoryBlock copy = allocateForOverwrite(m_size);
    if (copy)
        std::memcpy(copy.data(), data(), m_size);
    return copy;
}

void MemoryBlock::reset()
{
    m_bytes.reset();
    m_size = 0;
}

}  // namespace platform
