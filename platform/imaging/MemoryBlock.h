#pragma once

#include "platform/imaging/UntouchedPages.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// A block of bytes reached through a handle, in the place of a movable
// global-memory block. Copies of a handle refer to the same bytes (handing a
// block over never copies it), and the bytes are freed with the last handle,
// so a block that two images share can never be freed twice.
class MemoryBlock {
public:
    // Blocks larger than this are refused: no picture needs more, and a size
    // computed from damaged input must not reach the allocator.
    static constexpr size_t kMaxSize = size_t(1) << 34;

    MemoryBlock() = default;

    // A zero-filled block; null when the size is 0, above kMaxSize, or the
    // memory cannot be had.
    static MemoryBlock allocate(size_t size);
    // The same with undefined contents, for a caller that writes every byte.
    static MemoryBlock allocateForOverwrite(size_t size);

    // A block of its own with the same bytes; null when this one is null or
    // the memory cannot be had.
    MemoryBlock clone() const;

    // The bytes stay writable through every handle, as with a locked block.
    uint8_t* data() const { return m_bytes.get(); }
    size_t size() const { return m_size; }
    bool isNull() const { return !m_bytes; }
    explicit operator bool() const { return bool(m_bytes); }
    void reset();
    // The stretches that may hold a byte other than zero, in order: for a
    // block of pages mapped for it alone, the pages that were ever touched
    // (a cleared mask that stayed black has none), else the whole block.
    std::vector<ByteStretch> possiblyNonZeroStretches() const;

    // Same block, not same contents.
    friend bool operator==(const MemoryBlock& a, const MemoryBlock& b) { return a.m_bytes == b.m_bytes; }

private:
    MemoryBlock(std::shared_ptr<uint8_t[]> bytes, size_t size);
    // A block over pages mapped for it alone (length bytes from bytes);
    // writtenWhole when the caller promised to write every byte.
    static MemoryBlock mapped(uint8_t* bytes, size_t length, size_t size, bool writtenWhole);

    std::shared_ptr<uint8_t[]> m_bytes;
    size_t m_size = 0;
};

}  // namespace platform
