#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class XImage;

// The values of a blurred copy of an image that occur exactly once in it,
// with their places: an open-addressing table sized to the image. The
// scroll estimate walks the values in the table's own order, so that order
// is part of its result.
class UniquePixelMap {
public:
    struct Slot {
        uint32_t value = 0;
        // y * width + x of the one occurrence, or kRepeated once the value
        // was seen again.
        uint32_t place = 0;
        bool operator==(const Slot&) const = default;
    };
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    static constexpr uint32_t kRepeated = 0xFFFFFFFEu;

    // Empties the table and makes room for that many distinct values. Only
    // the occupancy bits are cleared: a large area's slots are tens of
    // megabytes, while the bits of a table that keeps its size take a
    // sixty-fourth of that.
    void reset(int width, size_t values);
    // Counts one more occurrence of the value at the place.
    void add(uint32_t value, uint32_t place);
    // Asks the memory for the value's slot ahead of an add or find: the
    // table is far larger than the caches, and waiting for each slot in turn
    // would cost most of the estimate.
    void prefetch(uint32_t value) const { __builtin_prefetch(&m_slots[homeSlot(value)]); }
    // The place of a value that occurs once; kEmpty otherwise.
    uint32_t find(uint32_t value) const;
    int width() const { return m_width; }
    // Whether a table was made since the map was constructed.
    bool built() const { return !m_slots.empty(); }
    // The values that occur once, in the table's order (by hash of the
    // value, then by probing): a fixed order for a given image.
    void uniqueEntries(std::vector<Slot>& result) const;

private:
    // The high bits of the product mix every bit of the value; blurred
    // pixels differ mostly in their low bits.
    size_t homeSlot(uint32_t value) const { return size_t((uint64_t(value) * 0x9E3779B97F4A7C15ull) >> m_shift); }
    bool occupied(size_t slot) const { return (m_occupied[slot >> 6] >> (slot & 63)) & 1u; }

    std::vector<Slot> m_slots;
    std::vector<uint64_t> m_occupied;  // one bit per slot
    size_t m_mask = 0;
    int m_shift = 64;
    int m_width = 0;
};

// The unique values of the image, blurred with radius 3 (a box of 7 pixels
// along the rows, then along the columns, each average rounded down), inside
// a border of 3 pixels; an image without pixels gives an empty map. Only
// 24-bit images have values; their blurred pixels are opaque ARGB.
void BuildUniquePixelMap(const XImage& image, UniquePixelMap& result);
