#include "capture/UniquePixelMap.h"

#include "imaging/Dib.h"
#include "imaging/PixelOpsImage.h"
#include "imaging/XImage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

namespace {

constexpr int kBorder = 3;
constexpr int kWindow = 2 * kBorder + 1;
// Bytes go in blocks of this many, a trip count the compiler knows, so that
// it turns each block into vector code at -O2; the bytes after the last
// whole block go one by one.
constexpr size_t kBlock = 32;

uint8_t averageOfSeven(unsigned sum)
{
    return uint8_t(uint16_t(sum) / kWindow);
}

// The sum of every third byte from byte i on: a window of 7 pixels of one
// channel.
unsigned alongRow(const uint8_t* in, size_t i)
{
    return in[i] + in[i + 3] + in[i + 6] + in[i + 9] + in[i + 12] + in[i + 15] + in[i + 18];
}

// A row's averages of 7 pixels, each channel alone: output byte i takes
// every third input byte from byte i on. Kept out of line: inlined, the
// compiler no longer knows that the rows do not overlap and leaves the loop
// unvectorised.
[[gnu::noinline]] void averageAlongRow(const uint8_t* __restrict in, uint8_t* __restrict out, size_t bytes)
{
    size_t i = 0;
    for (; i + kBlock <= bytes; i += kBlock)
        for (size_t k = 0; k < kBlock; ++k)
            out[i + k] = averageOfSeven(alongRow(in, i + k));
    for (; i < bytes; ++i)
        out[i] = averageOfSeven(alongRow(in, i));
}

// The averages of 7 rows of bytes.
void averageDown(const uint8_t* __restrict r0, const uint8_t* __restrict r1, const uint8_t* __restrict r2,
                 const uint8_t* __restrict r3, const uint8_t* __restrict r4, const uint8_t* __restrict r5,
                 const uint8_t* __restrict r6, uint8_t* __restrict out, size_t bytes)
{
    size_t i = 0;
    for (; i + kBlock <= bytes; i += kBlock)
        for (size_t k = 0; k < kBlock; ++k) {
            const size_t j = i + k;
            out[j] = averageOfSeven(r0[j] + r1[j] + r2[j] + r3[j] + r4[j] + r5[j] + r6[j]);
        }
    for (; i < bytes; ++i)
        out[i] = averageOfSeven(r0[i] + r1[i] + r2[i] + r3[i] + r4[i] + r5[i] + r6[i]);
}

// Blurs the part of a 24-bit picture that lies a border away from every
// edge, one row at a time. The blur's windows there never reach past an
// edge, so each channel of a pixel is the rounded-down average of the
// rounded-down averages along the rows, and the bytes of the rows are
// averaged as they lie.
class InteriorBlur {
public:
    // Ready for row `first` (at least the border) and the rows after it.
    InteriorBlur(const Dib& dib, int first) : m_dib(dib), m_bytes(3 * size_t(dib.width() - 2 * kBorder)), m_row(m_bytes)
    {
        for (std::vector<uint8_t>& averages : m_averages)
            averages.resize(m_bytes);
        for (int y = first - kBorder; y < first + kBorder; ++y)
            averageRow(y);
    }

    // The blurred row y (below the height less the border), each row after
    // the one before: blue, green and red bytes of the interior's pixels.
    const uint8_t* row(int y)
    {
        averageRow(y + kBorder);
        const auto& a = m_averages;
        averageDown(a[0].data(), a[1].data(), a[2].data(), a[3].data(), a[4].data(), a[5].data(), a[6].data(),
                    m_row.data(), m_bytes);
        return m_row.data();
    }

private:
    // Row y counted from the top (DIB rows run bottom-up) into the ring of
    // row averages.
    void averageRow(int y)
    {
        averageAlongRow(m_dib.row(m_dib.height() - 1 - y), m_averages[size_t(y % kWindow)].data(), m_bytes);
    }

    const Dib& m_dib;
    size_t m_bytes;
    std::array<std::vector<uint8_t>, kWindow> m_averages;
    std::vector<uint8_t> m_row;
};

uint32_t opaquePixelAt(const uint8_t* bgr)
{
    return 0xFF000000u | uint32_t(bgr[2]) << 16 | uint32_t(bgr[1]) << 8 | bgr[0];
}

// The blurred values of a picture by their first place, and which of them
// came again. A value goes into a table where the values before it put it
// and nowhere else, so only the first occurrences shape the table: a table
// filled with them in their order, the repeated ones marked, is the table
// of all the pixels. A screen's values are far fewer than its pixels, and
// their bits in two sets of all opaque colours stay in the caches, where
// the table's slots would not.
class FirstOccurrences {
public:
    FirstOccurrences() : m_seen(kWords), m_repeated(kWords) {}

    void add(uint32_t value, uint32_t place)
    {
        const uint32_t colour = value & 0xFFFFFFu;
        uint64_t& seen = m_seen[colour >> 6];
        const uint64_t bit = uint64_t(1) << (colour & 63);
        if (seen & bit) {
            m_repeated[colour >> 6] |= bit;
            return;
        }
        seen |= bit;
        m_firsts.push_back({value, place});
    }

    // Forgets everything, after a failure left it part way.
    void clear()
    {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        std::fill(m_repeated.begin(), m_repeated.end(), 0);
        m_firsts.clear();
    }

    // Takes over the values of pixels that lie after all of this one's:
    // those met here already are repeated, the others are first met there.
    // `later` is left empty.
    void append(FirstOccurrences& later)
    {
        for (const UniquePixelMap::Slot& first : later.m_firsts) {
            const uint32_t colour = first.value & 0xFFFFFFu;
            const size_t word = colour >> 6;
            const uint64_t bit = uint64_t(1) << (colour & 63);
            if (m_seen[word] & bit) {
                m_repeated[word] |= bit;
            } else {
                m_seen[word] |= bit;
                m_firsts.push_back(first);
            }
            m_repeated[word] |= later.m_repeated[word] & bit;
            later.m_seen[word] &= ~bit;
            later.m_repeated[word] &= ~bit;
        }
        later.m_firsts.clear();
    }

    // Fills the map in the order of the first places and forgets them.
    void moveInto(UniquePixelMap& map)
    {
        for (size_t i = 0; i < m_firsts.size(); ++i) {
            if (i + kPrefetchDistance < m_firsts.size())
                map.prefetch(m_firsts[i + kPrefetchDistance].value);
            const UniquePixelMap::Slot& first = m_firsts[i];
            const uint32_t colour = first.value & 0xFFFFFFu;
            const uint64_t bit = uint64_t(1) << (colour & 63);
            map.add(first.value, first.place);
            if (m_repeated[colour >> 6] & bit)
                map.add(first.value, first.place);  // found again: marked repeated
            m_seen[colour >> 6] &= ~bit;
            m_repeated[colour >> 6] &= ~bit;
        }
        m_firsts.clear();
    }

private:
    static constexpr size_t kWords = (size_t(1) << 24) / 64;
    // How many values ahead the slot of a value is asked for.
    static constexpr size_t kPrefetchDistance = 16;

    std::vector<uint64_t> m_seen, m_repeated;
    std::vector<UniquePixelMap::Slot> m_firsts;
};

}  // namespace

void UniquePixelMap::reset(int width, size_t values)
{
    m_width = width;
    const size_t capacity = std::bit_ceil(std::max<size_t>(16, values * 2));
    if (m_slots.size() != capacity)
        m_slots.resize(capacity);
    m_occupied.assign((capacity + 63) / 64, 0);
    m_mask = capacity - 1;
    m_shift = 64 - std::countr_zero(capacity);
}

void UniquePixelMap::add(uint32_t value, uint32_t place)
{
    for (size_t i = homeSlot(value);; i = (i + 1) & m_mask) {
        Slot& slot = m_slots[i];
        if (!occupied(i)) {
            m_occupied[i >> 6] |= uint64_t(1) << (i & 63);
            slot = {value, place};
            return;
        }
        if (slot.value == value) {
            slot.place = kRepeated;
            return;
        }
    }
}

uint32_t UniquePixelMap::find(uint32_t value) const
{
    if (m_slots.empty())
        return kEmpty;
    for (size_t i = homeSlot(value);; i = (i + 1) & m_mask) {
        if (!occupied(i))
            return kEmpty;
        const Slot& slot = m_slots[i];
        if (slot.value == value)
            return slot.place == kRepeated ? kEmpty : slot.place;
    }
}

void UniquePixelMap::uniqueEntries(std::vector<Slot>& result) const
{
    // The bits give the slots in order at little cost; the slots themselves
    // lie far apart, so each is asked for well before it is read.
    constexpr size_t kAhead = 16;
    static std::vector<uint32_t> occupiedSlots;
    occupiedSlots.clear();
    for (size_t word = 0; word < m_occupied.size(); ++word) {
        for (uint64_t bits = m_occupied[word]; bits != 0; bits &= bits - 1)
            occupiedSlots.push_back(uint32_t(word * 64 + size_t(std::countr_zero(bits))));
    }
    result.clear();
    for (size_t i = 0; i < occupiedSlots.size(); ++i) {
        if (i + kAhead < occupiedSlots.size())
            __builtin_prefetch(&m_slots[occupiedSlots[i + kAhead]]);
        const Slot& slot = m_slots[occupiedSlots[i]];
        if (slot.place != kRepeated)
            result.push_back(slot);
    }
}

namespace {

// The blurred values of the rows from `first` to before `last`.
void collectRows(const Dib& dib, int first, int last, FirstOccurrences& firsts)
{
    const int width = dib.width(), innerWidth = width - 2 * kBorder;
    InteriorBlur blur(dib, first);
    for (int y = first; y < last; ++y) {
        const uint8_t* row = blur.row(y);
        for (int x = 0; x < innerWidth; ++x)
            firsts.add(opaquePixelAt(row + 3 * size_t(x)), uint32_t(y) * uint32_t(width) + uint32_t(x + kBorder));
    }
}

// Collects the upper rows here and the lower ones on a second thread, when
// there is a second processor and enough rows for it to pay: the two halves
// of a screen take the two processors half the time one would take.
void collectAllRows(const Dib& dib, FirstOccurrences& upper, FirstOccurrences& lower)
{
    constexpr int kRowsWorthAThread = 64;
    const int first = kBorder, last = dib.height() - kBorder, middle = first + (last - first) / 2;
    if (last - first < kRowsWorthAThread || std::thread::hardware_concurrency() < 2) {
        collectRows(dib, first, last, upper);
        return;
    }
    std::exception_ptr failure;
    std::thread helper;
    try {
        helper = std::thread([&] {
            try {
                collectRows(dib, middle, last, lower);
            } catch (...) {
                failure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        collectRows(dib, first, last, upper);
        return;
    }
    try {
        collectRows(dib, first, middle, upper);
    } catch (...) {
        helper.join();
        throw;
    }
    helper.join();
    if (failure)
        std::rethrow_exception(failure);
    upper.append(lower);
}

}  // namespace

void BuildUniquePixelMap(const XImage& image, UniquePixelMap& result)
{
    const int width = image.m_nWidth, height = image.m_nHeight;
    const int innerWidth = width - 2 * kBorder, innerHeight = height - 2 * kBorder;
    result.reset(width, innerWidth > 0 && innerHeight > 0 ? size_t(innerWidth) * size_t(innerHeight) : 0);
    if (innerWidth <= 0 || innerHeight <= 0 || !image.HasDIB())
        return;
    const std::optional<Dib> dib = DibOf(image);
    if (!dib || dib->depth() != 24 || dib->width() != width || dib->height() != height)
        return;
    // Two sets of 2 MB each, empty again after each use.
    static FirstOccurrences upper, lower;
    try {
        collectAllRows(*dib, upper, lower);
    } catch (...) {
        upper.clear();
        lower.clear();
        throw;
    }
    upper.moveInto(result);
}
