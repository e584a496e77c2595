#include "platform/imaging/MemoryBlock.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

// Blocks from this size up (full pictures, capture buffers) are pages mapped
// for them alone. The kernel hands such pages out zero-filled and only when
// first touched, so a cleared block costs no clearing until it is written,
// and a mask that stays black is never touched at all.
constexpr size_t kMappedFrom = size_t(1) << 20;
// The largest block kept for reuse once its last handle lets go: a screen
// of 3840 x 2160 at 32 bits fits.
constexpr size_t kLargestSpare = size_t(64) << 20;

size_t mappedLength(size_t size)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return (size + page - 1) / page * page;
}

constexpr size_t kHugePage = size_t(2) << 20;

// Pages mapped for one block, starting on a huge-page boundary when the block
// spans one and asking for huge pages there: faulting in a picture 4 KiB at a
// time costs far more than writing it (tens of milliseconds for a screen
// under virtualisation), 2 MiB at a time a small part of that.
uint8_t* mapPages(size_t length)
{
    if (length < kHugePage) {
        void* address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return address == MAP_FAILED ? nullptr : static_cast<uint8_t*>(address);
    }
    void* address = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return nullptr;
    auto* raw = static_cast<uint8_t*>(address);
    const size_t lead = (kHugePage - reinterpret_cast<uintptr_t>(raw) % kHugePage) % kHugePage;
    if (lead)
        munmap(raw, lead);
    munmap(raw + lead + length, kHugePage - lead);
    madvise(raw + lead, length, MADV_HUGEPAGE);
    return raw + lead;
}

// The last large blocks let go that had been written whole, kept for the
// next blocks that will be written whole. Capturing again and again (the
// picture handed on, the next grab made) then writes into pages that are
// present already, instead of having the kernel fault in and clear every
// page before the grab overwrites it. Two are kept: a scrolling capture
// holds the last grab of its area while it grabs the area twice more.
class SpareMapping {
public:
    // A kept block of at least `length` bytes and at most twice that, or null.
    uint8_t* take(size_t length, size_t& takenLength)
    {
        const std::lock_guard lock(m_lock);
        for (Spare& spare : m_spares) {
            if (!spare.bytes || spare.length < length || spare.length / 2 > length)
                continue;
            takenLength = spare.length;
            return std::exchange(spare.bytes, nullptr);
        }
        return nullptr;
    }
    // Keeps the block in a free place, else in place of the one kept
    // longest, which is unmapped.
    void keep(uint8_t* bytes, size_t length)
    {
        if (length > kLargestSpare) {
            munmap(bytes, length);
            return;
        }
        Spare previous;
        {
            const std::lock_guard lock(m_lock);
            Spare& place = *std::min_element(m_spares.begin(), m_spares.end(), [](const Spare& a, const Spare& b) {
                return (a.bytes ? a.kept : 0) < (b.bytes ? b.kept : 0);
            });
            previous = std::exchange(place, Spare{bytes, length, ++m_kept});
        }
        if (previous.bytes)
            munmap(previous.bytes, previous.length);
    }

private:
    struct Spare {
        uint8_t* bytes = nullptr;
        size_t length = 0;
        uint64_t kept = 0;  // when, counted in blocks kept
    };
    std::mutex m_lock;
    std::array<Spare, 2> m_spares;
    uint64_t m_kept = 0;
};

SpareMapping& spareMapping()
{
    // Never destroyed: blocks may be let go during the process's exit.
    static SpareMapping* spare = new SpareMapping;
    return *spare;
}

struct ReleaseMapping {
    size_t length;
    // A block asked for cleared may never have been touched (a mask that
    // stayed black): keeping it would only hand the next picture pages that
    // still have to be faulted in.
    bool keepForReuse;
    void operator()(uint8_t* bytes) const
    {
        if (keepForReuse)
            spareMapping().keep(bytes, length);
        else
            munmap(bytes, length);
    }
};

}  // namespace

MemoryBlock::MemoryBlock(std::shared_ptr<uint8_t[]> bytes, size_t size) : m_bytes(std::move(bytes)), m_size(size) {}

MemoryBlock MemoryBlock::mapped(uint8_t* bytes, size_t length, size_t size, bool writtenWhole)
{
    try {
        return MemoryBlock(std::shared_ptr<uint8_t[]>(bytes, ReleaseMapping{length, writtenWhole}), size);
    } catch (const std::bad_alloc&) {
        munmap(bytes, length);
        return {};
    }
}

MemoryBlock MemoryBlock::allocateForOverwrite(size_t size)
{
    if (size == 0 || size > kMaxSize)
        return {};
    if (size >= kMappedFrom) {
        size_t length = mappedLength(size);
        uint8_t* bytes = spareMapping().take(length, length);
        if (!bytes)
            bytes = mapPages(length);
        return bytes ? mapped(bytes, length, size, true) : MemoryBlock();
    }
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
    if (size >= kMappedFrom && size <= kMaxSize) {
        // Fresh pages read as zero: no clearing needed.
        const size_t length = mappedLength(size);
        uint8_t* bytes = mapPages(length);
        return bytes ? mapped(bytes, length, size, false) : MemoryBlock();
    }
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

std::vector<ByteStretch> MemoryBlock::possiblyNonZeroStretches() const
{
    if (!m_bytes)
        return {};
    // Only pages of a private anonymous mapping read as zero when untouched.
    if (std::get_deleter<ReleaseMapping>(m_bytes))
        return PossiblyWrittenStretches(data(), m_size);
    return {{0, m_size}};
}

void MemoryBlock::reset()
{
    m_bytes.reset();
    m_size = 0;
}

}  // namespace platform
