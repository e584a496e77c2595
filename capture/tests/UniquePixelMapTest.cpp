/*
 * Checks the pixel map and the scroll estimate against a second, slower implementation instead of
 * fixed numbers. A table of cases gives a document, a screen area and a scroll distance; from
 * these a screen is painted in memory, the area is grabbed, and both implementations get the same
 * grabs. The map has to match entry by entry and in order, because the order in which values vote
 * settles ties in the estimate. The estimate has to match for grabs in sequence, backwards and of
 * unequal size, even where the two pictures share nothing.
 */
#include "MemoryScreen.h"
#include "capture/ScrollOffset.h"
#include "capture/UniquePixelMap.h"
#include "imaging/BoxBlur.h"
#include "imaging/PixelOperations.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <bit>
#include <map>
#include <utility>

using platform::Rect;

namespace {

// The estimate written as plainly as it goes: the whole picture made ARGB
// and blurred by the library, a table of the same size and hash filled by
// linear probing and walked slot by slot, and the votes counted in that
// order with the same ties and the same limit on distinct moves.
namespace plain {

using Slot = UniquePixelMap::Slot;

// Gives the blurred colours that occur exactly once, in table order and not in picture order. A
// picture of 6 pixels or fewer in either direction has no interior and gives an empty list, as
// does a failed conversion.
std::vector<Slot> uniqueEntries(const XImage& image)
{
    const int width = image.m_nWidth, height = image.m_nHeight;
    const int innerWidth = width - 6, innerHeight = height - 6;
    const size_t values = innerWidth > 0 && innerHeight > 0 ? size_t(innerWidth) * size_t(innerHeight) : 0;
    // At least twice as many slots as values, so every probe ends at an empty slot. A 40x7 picture
    // has an interior of 34x1: 34 values ask for 68 slots and get 128, and the shift of 64 - 7 =
    // 57 leaves indexes 0 to 127.
    const size_t capacity = std::bit_ceil(std::max<size_t>(16, values * 2));
    const int shift = 64 - std::countr_zero(capacity);
    std::vector<Slot> table(capacity, Slot{0, UniquePixelMap::kEmpty});
    XImage blurred;
    if (values == 0 || !MakeARGBImage(&blurred, &image, nullptr))
        return {};
    auto* pixels = reinterpret_cast<uint32_t*>(blurred.m_hDibBits.data());
    BoxBlurARGB(pixels, width, height, 3);
    for (int y = 3; y < height - 3; ++y) {
        for (int x = 3; x < width - 3; ++x) {
            const uint32_t value = pixels[size_t(y) * size_t(width) + size_t(x)];
            size_t i = size_t((uint64_t(value) * 0x9E3779B97F4A7C15ull) >> shift);
            // Emptiness is judged by the place, not the value. A repeated value keeps its slot, so
            // a third occurrence lands there again and is not taken for a new one.
            while (table[i].place != UniquePixelMap::kEmpty && table[i].value != value)
                i = (i + 1) & (capacity - 1);
            // The place counts in the whole picture, border included: (3, 3) at width 40 is 3 * 40
            // + 3 = 123.
            if (table[i].place == UniquePixelMap::kEmpty)
                table[i] = {value, uint32_t(y) * uint32_t(width) + uint32_t(x)};
            else
                table[i].place = UniquePixelMap::kRepeated;
        }
    }
    std::vector<Slot> unique;
    // One comparison drops empty and repeated slots alike, which needs both marks to lie above
    // every real place.
    for (const Slot& slot : table)
        if (slot.place < UniquePixelMap::kRepeated)
            unique.push_back(slot);
    return unique;
}

int estimate(const XImage& previous, const XImage& current)
{
    std::map<uint32_t, uint32_t> after;
    for (const Slot& slot : uniqueEntries(current))
        after[slot.value] = slot.place;
    // Two pictures of 250 rows give 500 * 64 = 32000, rounded up to 32768 and halved to 16384.
    // Once that many distinct moves are known, new ones are ignored while known ones still gain
    // votes.
    const size_t limit = std::bit_ceil(std::max<size_t>(64, size_t(previous.m_nHeight + current.m_nHeight) * 64)) / 2;
    std::map<std::pair<int, int>, uint32_t> votes;
    struct Candidate {
        uint32_t votes = 0;
        std::pair<int, int> d;
    } best, second;
    const int w1 = previous.m_nWidth, w2 = current.m_nWidth;
    for (const Slot& slot : uniqueEntries(previous)) {
        const auto there = after.find(slot.value);
        if (there == after.end())
            continue;
        // Each place is split by the width of its own picture, so grabs of two sizes can be
        // compared. Content scrolled on by 37 rows appears 37 rows higher, giving -37 here; the
        // sign is turned on return.
        const std::pair<int, int> d{int(there->second) % w2 - int(slot.place) % w1,
                                    int(there->second) / w2 - int(slot.place) / w1};
        if (!votes.count(d) && votes.size() >= limit)
            continue;
        const uint32_t n = ++votes[d];
        // A tie goes to the move counted last. The old best steps down to second only when another
        // move overtakes it, so one move cannot fill both places.
        if (n >= best.votes) {
            if (d != best.d)
                second = best;
            best = {n, d};
        } else if (n >= second.votes && d != best.d) {
            second = {n, d};
        }
    }
    // A large still toolbar can outvote the scrolled document. When the winner has no vertical
    // part and the runner-up has one, the runner-up is the answer. Without any match both are zero
    // and so is the result.
    return best.d.second == 0 && second.d.second != 0 ? -second.d.second : -best.d.second;
}

}  // namespace plain

std::unique_ptr<XImage> grab(const QImage& screen, const Rect& area)
{
    auto image = std::make_unique<XImage>();
    MemoryScreen(screen).Grab(area, *image);
    return image;
}

// Noise of 64 colours: most blurred values repeat, and the few unique ones
// also meet by chance in moves that are none.
QImage FewColourNoise(int width, int height, uint32_t seed)
{
    QImage image = NoiseImage(width, height, seed);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        // The mask keeps the top two bits of each channel, four levels each and 4 * 4 * 4 = 64
        // colours; 0x7F becomes 0x40.
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (row[x] & 0x00C0C0C0u);
    }
    return image;
}

// A document shown in the area twice: `moved` rows and `sideways` columns
// further on the second time, under a still toolbar of `toolbarRows`.
struct Move {
    const char* name;
    QImage document;
    Rect area;
    // A negative `moved` scrolls back: from row 200, -40 shows the rows from 160 and then from
    // 120.
    int moved, sideways = 0, toolbarRows = 0;
};

QImage Showing(const Move& move, int scrolled, int shifted)
{
    QImage screen(800, 600, QImage::Format_RGB32);
    // This grey remains where the area reaches past the document's end, as in the third grab of
    // "past the area", which starts at row 800 of 900.
    screen.fill(0xFF808080u);
    QPainter painter(&screen);
    painter.drawImage(QPoint(move.area.left, move.area.top), move.document,
                      QRect(shifted, scrolled, move.area.width(), move.area.height()));
    // Painted last and from a fixed seed, so the same toolbar covers the document in every grab of
    // a case.
    if (move.toolbarRows > 0)
        painter.drawImage(QPoint(move.area.left, move.area.top), NoiseImage(move.area.width(), move.toolbarRows, 99));
    return screen;
}

// The first areas are 250 rows high. Moving 249 rows leaves one shared row, which falls in the
// border the map skips, and 300 leaves none, so these cases compare answers that have no true
// match behind them.
std::vector<Move> Moves()
{
    const QImage noise = NoiseImage(360, 900, 11);
    const QImage few = FewColourNoise(360, 900, 12);
    return {
        {"still", noise, {50, 40, 350, 290}, 0},
        {"5 rows", noise, {50, 40, 350, 290}, 5},
        {"37 rows", noise, {50, 40, 350, 290}, 37},
        {"half the area", noise, {50, 40, 350, 290}, 125},
        {"all but a row", noise, {50, 40, 350, 290}, 249},
        {"past the area", noise, {50, 40, 350, 290}, 300},
        {"up", noise, {50, 40, 350, 290}, -40},
        {"sideways", noise, {50, 40, 347, 290}, 30, 7},
        {"under a large toolbar", noise, {50, 40, 350, 300}, 37, 0, 170},
        {"under a small toolbar", noise, {50, 40, 350, 300}, 37, 0, 20},
        {"few colours, still", few, {10, 10, 339, 210}, 0},
        {"few colours, moved", few, {10, 10, 339, 210}, 21},
        {"few colours, toolbar", few, {10, 10, 339, 210}, 21, 0, 60},
        {"odd width", noise, {3, 3, 100, 80}, 9},
        {"one interior row", noise, {0, 0, 40, 7}, 1},
        {"no interior", noise, {0, 0, 6, 40}, 2},
    };
}

}  // namespace

TEST(UniquePixelMap, HoldsThePlainTablesValuesInItsOrder)
{
    for (const Move& move : Moves()) {
        const std::unique_ptr<XImage> image = grab(Showing(move, 100, 0), move.area);
        UniquePixelMap map;
        BuildUniquePixelMap(*image, map);
        std::vector<UniquePixelMap::Slot> entries;
        map.uniqueEntries(entries);
        const std::vector<UniquePixelMap::Slot> expected = plain::uniqueEntries(*image);
        ASSERT_EQ(entries.size(), expected.size()) << move.name;
        for (size_t i = 0; i < entries.size(); ++i) {
            ASSERT_EQ(entries[i].value, expected[i].value) << move.name << " at " << i;
            ASSERT_EQ(entries[i].place, expected[i].place) << move.name << " at " << i;
        }
        // With no unique value at all, the lookup of 0 has to report an empty slot.
        EXPECT_EQ(map.find(expected.empty() ? 0 : expected.front().value),
                  expected.empty() ? UniquePixelMap::kEmpty : expected.front().place)
            << move.name;
    }
}

TEST(UniquePixelMap, EstimateGivesThePlainEstimate)
{
    // In a chain, as the ticks call it (the map of the last grab is used
    // again), and once more with grabs it has not seen.
    for (const Move& move : Moves()) {
        const int sideways = std::max(0, move.sideways);
        const std::unique_ptr<XImage> grabs[] = {grab(Showing(move, 200, 0), move.area),
                                                 grab(Showing(move, 200 + move.moved, sideways), move.area),
                                                 grab(Showing(move, 200 + 2 * move.moved, 2 * sideways), move.area)};
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(EstimateScrollOffset(*grabs[i], *grabs[i + 1]), plain::estimate(*grabs[i], *grabs[i + 1]))
                << move.name << " step " << i;
        // Runs backwards over both steps: for "37 rows" the true move is -74.
        EXPECT_EQ(EstimateScrollOffset(*grabs[2], *grabs[0]), plain::estimate(*grabs[2], *grabs[0])) << move.name;
    }
}

// Both directions are tried so that each width serves once as the earlier and once as the later
// picture. The heights 300 and 220 give 520 * 64 = 33280, which rounds up to 65536 and makes the
// plain vote limit 32768.
TEST(UniquePixelMap, EstimateOfGrabsOfTwoSizesGivesThePlainEstimate)
{
    const QImage document = NoiseImage(400, 900, 13);
    const Rect large{20, 20, 370, 320}, small{20, 60, 330, 280};
    const std::unique_ptr<XImage> before = grab(ScreenShowing(document, large, 100), large);
    const std::unique_ptr<XImage> after = grab(ScreenShowing(document, small, 130), small);
    EXPECT_EQ(EstimateScrollOffset(*before, *after), plain::estimate(*before, *after));
    EXPECT_EQ(EstimateScrollOffset(*after, *before), plain::estimate(*after, *before));
}
