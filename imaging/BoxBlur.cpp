#include "imaging/BoxBlur.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

// Window sums are 32-bit, so every window whose total fits is exact. The
// division by the window is a table with one entry per possible sum; beyond
// kMaxTableWindow the table would cost more than it saves and a plain
// division gives the same quotients.
namespace {

constexpr uint64_t kMaxWindow = std::numeric_limits<uint32_t>::max() / 255;
constexpr uint32_t kMaxTableWindow = 65535;

struct TableDivide {
    const uint8_t* table;
    uint32_t operator()(uint32_t sum) const { return table[sum]; }
};

struct PlainDivide {
    uint32_t window;
    uint32_t operator()(uint32_t sum) const { return sum / window; }
};

// Calls pass(divide) with the quicker divider; does nothing when the
// table's memory cannot be had.
template <typename Pass>
void withDivider(uint32_t window, Pass&& pass)
{
    if (window > kMaxTableWindow) {
        pass(PlainDivide{window});
        return;
    }
    std::vector<uint8_t> table;
    try {
        table.resize(size_t(256) * window);
    } catch (const std::bad_alloc&) {
        return;
    }
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = uint8_t(i / window);
    pass(TableDivide{table.data()});
}

// Sum of the pixel values around index 0 of a line of n values when the
// window repeats the line's end values: (r + 1) x v[0] + v[1..r], clamped.
template <typename Value>
uint32_t clampedStartSum(Value value, int n, int r)
{
    uint32_t sum = uint32_t(r + 1) * value(0);
    const int inside = std::min(r, n - 1);
    for (int i = 1; i <= inside; ++i)
        sum += value(i);
    sum += uint32_t(r - inside) * value(n - 1);
    return sum;
}

}  // namespace

void BoxBlurAlpha(uint32_t* pixels, int width, int height, int radius)
{
    if (!pixels || radius < 1 || width < 1 || height < 1)
        return;
    const int r = std::min({radius, width, height});
    const size_t w = size_t(width);

    std::vector<uint8_t> plane;
    std::vector<uint32_t> columnSums;
    try {
        plane.resize(w * size_t(height));
        columnSums.assign(w, 0);
    } catch (const std::bad_alloc&) {
        return;
    }

    withDivider(uint32_t(2 * r + 1), [&](auto divide) {
        // Rows: averages of the alpha bytes into the plane.
        for (int y = 0; y < height; ++y) {
            const uint32_t* row = pixels + size_t(y) * w;
            uint8_t* out = plane.data() + size_t(y) * w;
            uint32_t sum = 0;
            for (int x = 0; x <= std::min(r, width - 1); ++x)
                sum += row[x] >> 24;
            for (int x = 0; x < width; ++x) {
                out[x] = uint8_t(divide(sum));
                if (x + r + 1 < width)
                    sum += row[x + r + 1] >> 24;
                if (x - r >= 0)
                    sum -= row[x - r] >> 24;
            }
        }

        // Columns: one running sum per column, walking down the rows.
        auto addRow = [&](int y) {
            const uint8_t* in = plane.data() + size_t(y) * w;
            for (size_t x = 0; x < w; ++x)
                columnSums[x] += in[x];
        };
        for (int y = 0; y <= std::min(r, height - 1); ++y)
            addRow(y);
        for (int y = 0; y < height; ++y) {
            uint32_t* row = pixels + size_t(y) * w;
            for (size_t x = 0; x < w; ++x)
                row[x] = (row[x] & 0x00FFFFFFu) | (divide(columnSums[x]) << 24);
            if (y + r + 1 < height)
                addRow(y + r + 1);
            if (y - r >= 0) {
                const uint8_t* in = plane.data() + size_t(y - r) * w;
                for (size_t x = 0; x < w; ++x)
                    columnSums[x] -= in[x];
            }
        }
    });
}

void BoxBlurARGB(uint32_t* pixels, int width, int height, int radius)
{
    if (!pixels || radius < 1 || width < 1 || height < 1)
        return;
    if (uint64_t(radius) * 2 + 1 > kMaxWindow)
        return;  // the window sums would not fit
    const int r = radius;
    const size_t w = size_t(width);

    std::vector<uint32_t> rows;
    std::vector<uint32_t> columnSums;
    try {
        rows.resize(w * size_t(height));
        columnSums.assign(w * 4, 0);
    } catch (const std::bad_alloc&) {
        return;
    }

    withDivider(uint32_t(2 * r + 1), [&](auto divide) {
        auto pack = [&](const uint32_t* sums) {
            return divide(sums[0]) | (divide(sums[1]) << 8) | (divide(sums[2]) << 16) | (divide(sums[3]) << 24);
        };

        // Rows: the four channel averages, packed again, into the row plane.
        for (int y = 0; y < height; ++y) {
            const uint32_t* in = pixels + size_t(y) * w;
            uint32_t* out = rows.data() + size_t(y) * w;
            uint32_t sums[4];
            for (int c = 0; c < 4; ++c) {
                const int shift = 8 * c;
                sums[c] = clampedStartSum([&](int i) { return (in[i] >> shift) & 0xFFu; }, width, r);
            }
            for (int x = 0; x < width; ++x) {
                out[x] = pack(sums);
                const uint32_t enter = in[std::min(x + r + 1, width - 1)];
                const uint32_t leave = in[std::max(x - r, 0)];
                for (int c = 0; c < 4; ++c) {
                    const int shift = 8 * c;
                    sums[c] += (enter >> shift) & 0xFFu;
                    sums[c] -= (leave >> shift) & 0xFFu;
                }
            }
        }

        // Columns: four running sums per column, walking down the rows.
        auto addRow = [&](int y, uint32_t times) {
            const uint32_t* in = rows.data() + size_t(y) * w;
            for (size_t x = 0; x < w; ++x) {
                const uint32_t p = in[x];
                uint32_t* s = columnSums.data() + 4 * x;
                s[0] += times * (p & 0xFFu);
                s[1] += times * ((p >> 8) & 0xFFu);
                s[2] += times * ((p >> 16) & 0xFFu);
                s[3] += times * (p >> 24);
            }
        };
        auto removeRow = [&](int y) {
            const uint32_t* in = rows.data() + size_t(y) * w;
            for (size_t x = 0; x < w; ++x) {
                const uint32_t p = in[x];
                uint32_t* s = columnSums.data() + 4 * x;
                s[0] -= p & 0xFFu;
                s[1] -= (p >> 8) & 0xFFu;
                s[2] -= (p >> 16) & 0xFFu;
                s[3] -= p >> 24;
            }
        };
        const int inside = std::min(r, height - 1);
        addRow(0, uint32_t(r + 1));
        for (int y = 1; y <= inside; ++y)
            addRow(y, 1);
        if (r > inside)
            addRow(height - 1, uint32_t(r - inside));
        for (int y = 0; y < height; ++y) {
            uint32_t* out = pixels + size_t(y) * w;
            for (size_t x = 0; x < w; ++x)
                out[x] = pack(columnSums.data() + 4 * x);
            if (y + 1 < height) {
                addRow(std::min(y + r + 1, height - 1), 1);
                removeRow(std::max(y - r, 0));
            }
        }
    });
}
