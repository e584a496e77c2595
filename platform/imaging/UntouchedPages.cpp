/*
 * Finds the parts of a memory block that the process may have written, by asking Linux which pages
 * have something behind them. PossiblyWrittenStretches reads the page entries in batches, keeps
 * the pages that are present or swapped out, and joins neighbours into stretches. If the page map
 * cannot be opened or read, it gives the whole range, so callers look at too much rather than too
 * little.
 */
#include "platform/imaging/UntouchedPages.h"

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// /proc/self/pagemap holds one 64-bit entry per virtual page.
constexpr uint64_t kPresent = uint64_t(1) << 63;
// A swapped-out page has no frame but still has contents, so it must count as written.
constexpr uint64_t kSwapped = uint64_t(1) << 62;
// Entries read at a time: 2 MiB of pages.
constexpr size_t kEntriesPerRead = 512;

// Owns the file descriptor. Copying is barred because two owners would close it twice.
class PageMap {
public:
    PageMap() : m_fd(::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC)) {}
    ~PageMap()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PageMap(const PageMap&) = delete;
    PageMap& operator=(const PageMap&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Page n has its entry at byte n * 8. A short read counts as failure, since the rest of
    // entries would be unset.
    bool read(size_t firstPage, uint64_t* entries, size_t count) const
    {
        const auto bytes = ssize_t(count * sizeof(uint64_t));
        return ::pread(m_fd, entries, size_t(bytes), off_t(firstPage * sizeof(uint64_t))) == bytes;
    }

private:
    int m_fd;
};

}  // namespace

std::vector<ByteStretch> PossiblyWrittenStretches(const uint8_t* bytes, size_t length)
{
    // Also keeps length - 1 below from wrapping.
    if (length == 0)
        return {};
    const std::vector<ByteStretch> whole{{0, length}};
    const PageMap pageMap;
    if (!pageMap.isOpen())
        return whole;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(bytes);
    const size_t firstPage = start / page;
    // Counts from the page of the first byte to that of the last. With 4096-byte pages, 5000 bytes
    // starting 100 into a page touch 2 pages.
    const size_t pages = (start + length - 1) / page - firstPage + 1;
    std::vector<ByteStretch> stretches;
    uint64_t entries[kEntriesPerRead];
    for (size_t done = 0; done < pages;) {
        const size_t count = std::min(kEntriesPerRead, pages - done);
        if (!pageMap.read(firstPage + done, entries, count))
            return whole;
        for (size_t i = 0; i < count; ++i) {
            if ((entries[i] & (kPresent | kSwapped)) == 0)
                continue;
            // The page's bytes within the range.
            const uintptr_t pageStart = (firstPage + done + i) * page;
            // The first page may begin before the block and the last may end after it, so both
            // ends are trimmed to the range.
            const size_t from = pageStart > start ? pageStart - start : 0;
            const size_t to = std::min(length, pageStart + page - start);
            // Joins a page that follows directly on the last stretch. For an aligned block of four
            // 4096-byte pages with the third untouched, the result is {0, 8192} and {12288, 4096}.
            if (!stretches.empty() && stretches.back().offset + stretches.back().length == from)
                stretches.back().length = to - stretches.back().offset;
            else
                stretches.push_back({from, to - from});
        }
        done += count;
    }
    return stretches;
}

}  // namespace platform
