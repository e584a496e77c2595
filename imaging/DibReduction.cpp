/*
 * Moves pictures to smaller depths without changing a pixel's colour. From 24 bits, the distinct
 * colours are collected in a hash table and become the palette; from 8 or 4 bits, the palette
 * entries in use are counted and renumbered without gaps. Each reduction first scans the whole
 * picture and allocates only when the result fits. ReduceDibToSmallestDepth chains the steps,
 * feeding each one's result to the next until one fails.
 */
#include "imaging/DibReduction.h"

#include "imaging/XImage.h"

#include <array>

namespace {

void report(const DibProgress& progress, int index, int total)
{
    if (progress)
        progress(index, total);
}

// Up to 256 colours with the index of each, in an open-addressed table
// (512 slots: never more than half full).
class ColourIndex {
public:
    // Zero could not mark a free slot: black, when it is the first colour, is stored as 0.
    ColourIndex() { m_slots.fill(kEmpty); }

    // The colour's index, adding it when new; -1 when 256 are already held.
    int find(uint32_t colour)
    {
        // colour must stay below 2^24, since the top byte of an occupied slot holds the index:
        // 0xFF0000 as the third colour is stored as 0x02FF0000. A taken slot sends the search to
        // the next one, wrapping from 511 to 0. Nothing is ever removed, so the first free slot
        // proves the colour is new.
        uint32_t slot = hash(colour);
        while (m_slots[slot] != kEmpty) {
            if ((m_slots[slot] & 0xFFFFFFu) == colour)
                return int(m_slots[slot] >> 24);
            slot = (slot + 1) & (kSlots - 1);
        }
        if (m_count == 256)
            return -1;
        m_slots[slot] = colour | uint32_t(m_count) << 24;
        m_colours[size_t(m_count)] = colour;
        return m_count++;
    }

    int count() const { return m_count; }
    uint32_t colour(int index) const { return m_colours[size_t(index)]; }

private:
    static constexpr uint32_t kSlots = 512;
    // Occupied slots hold colour | index << 24, always below 2^32, so the
    // empty mark lies outside anything a colour can give.
    static constexpr uint64_t kEmpty = ~uint64_t(0);
    // The product wraps at 32 bits and its top 9 bits give a slot from 0 to 511; colour 1 goes to
    // slot 316. The shift must change together with kSlots.
    static uint32_t hash(uint32_t c) { return (c * 2654435761u) >> 23; }

    std::array<uint64_t, kSlots> m_slots;
    std::array<uint32_t, 256> m_colours{};
    int m_count = 0;
};

uint32_t colourAt(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

// Maps an indexed picture onto the used entries of its palette, in index
// order, at a smaller depth. Fails (nullopt result and failed flag) when more
// than 1 << toDepth indices are used.
struct Renumbered {
    std::optional<Dib> dib;
    // Tells the two failures apart: with no dib and tooMany false, the allocation failed.
    bool tooMany = false;
};

Renumbered renumber(const Dib& src, int toDepth, const DibProgress& progress)
{
    const int fromDepth = src.depth();
    // Entries are counted by index, not by colour, so two used entries of the same colour take two
    // places. Used indices 3, 7 and 200 become 0, 1 and 2.
    bool used[256] = {};
    for (int y = 0; y < src.height(); ++y) {
        const uint8_t* row = src.row(y);
        for (int x = 0; x < src.width(); ++x)
            used[ReadIndex(row, x, fromDepth)] = true;
    }
    int newIndex[256] = {};
    int count = 0;
    for (int i = 0; i < 256; ++i)
        if (used[i])
            newIndex[i] = count++;
    if (count > (1 << toDepth))
        return {std::nullopt, true};

    auto dst = Dib::allocate(src.width(), src.height(), toDepth);
    if (!dst)
        return {};
    for (int i = 0; i < 256; ++i)
        if (used[i])
            dst->palette()[newIndex[i]] = src.palette()[i];
    for (int y = 0; y < src.height(); ++y) {
        report(progress, y, src.height());
        const uint8_t* in = src.row(y);
        uint8_t* out = dst->row(y);
        for (int x = 0; x < src.width(); ++x)
            WriteIndex(out, x, toDepth, newIndex[ReadIndex(in, x, fromDepth)]);
    }
    return {std::move(dst), false};
}

}  // namespace

DibResult ReduceDibTo256Colors(const Dib& src, const DibProgress& progress)
{
    if (src.depth() != 24)
        return DibResult::failed(0);
    // This pass fills the table and rejects a picture at its 257th colour, before anything is
    // allocated. The second pass meets the same pixels, so its lookups find existing entries and
    // never return -1.
    ColourIndex colours;
    for (int y = 0; y < src.height(); ++y) {
        const uint8_t* p = src.row(y);
        for (int x = 0; x < src.width(); ++x, p += 3)
            if (colours.find(colourAt(p)) < 0)
                return DibResult::failed(IDS_MORE_THAN_256_COLORS);
    }

    auto dst = Dib::allocate(src.width(), src.height(), 8);
    if (!dst)
        return DibResult::failed(IDS_INSUFFICIENT_MEMORY);
    for (int i = 0; i < colours.count(); ++i) {
        const uint32_t c = colours.colour(i);
        dst->palette()[i] = platform::RGBQUAD{uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0};
    }
    for (int y = 0; y < src.height(); ++y) {
        report(progress, y, src.height());
        const uint8_t* p = src.row(y);
        uint8_t* out = dst->row(y);
        // Runs of one colour are common enough to keep the last answer; the table is searched only
        // where the colour changes.
        uint32_t last = colourAt(p);
        int lastIndex = colours.find(last);
        for (int x = 0; x < src.width(); ++x, p += 3) {
            const uint32_t c = colourAt(p);
            if (c != last) {
                last = c;
                lastIndex = colours.find(c);
            }
            out[x] = uint8_t(lastIndex);
        }
    }
    return DibResult::made(std::move(*dst));
}

DibResult ReduceDibTo16Colors(const Dib& src, const DibProgress& progress)
{
    if (src.depth() != 8)
        return DibResult::failed(0);
    Renumbered result = renumber(src, 4, progress);
    if (result.tooMany)
        return DibResult::failed(IDS_MORE_THAN_16_COLORS);
    if (!result.dib)
        return DibResult::failed(IDS_INSUFFICIENT_MEMORY);
    return DibResult::made(std::move(*result.dib));
}

DibResult ReduceDibTo2Colors(const Dib& src, const DibProgress& progress)
{
    if (src.depth() != 4)
        return DibResult::failed(0);
    Renumbered result = renumber(src, 1, progress);
    // Too many colours and a failed allocation end alike here, without an id.
    if (!result.dib)
        return DibResult::failed(0);
    return DibResult::made(std::move(*result.dib));
}

std::optional<Dib> ReduceDibToSmallestDepth(const Dib& src)
{
    std::optional<Dib> eight;
    const Dib* from = &src;
    if (src.depth() == 24) {
        eight = ReduceDibTo256Colors(src).dib;
        if (!eight)
            return std::nullopt;
        // from points into eight, which must therefore stay in place until the 4-bit step has read
        // it.
        from = &*eight;
    } else if (src.depth() != 8) {
        return std::nullopt;
    }
    std::optional<Dib> four = ReduceDibTo16Colors(*from).dib;
    // For an 8-bit source eight is still empty, so this returns none; for a 24-bit source it
    // returns the 8-bit picture.
    if (!four)
        return eight;
    std::optional<Dib> one = ReduceDibTo2Colors(*four).dib;
    return one ? std::move(one) : std::move(four);
}
