#include "imaging/TornEdges.h"

#include "imaging/EffectGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

int SystemTearRandom()
{
    return std::rand();
}

namespace {

// A draw from the generator reduced to 0..n-1 (n >= 1), whatever sign an
// injected generator gives.
int draw(const TearRandom& random, int n)
{
    return int(uint32_t(random()) % uint32_t(n));
}

}  // namespace

int TearProfile(int* values, int count, int extent, float max, float min, float slope, int size, bool uniform,
                const TearRandom& random)
{
    int lo = TruncToInt(double(extent) * double(min));
    int hi = TruncToInt(double(extent) * double(max));
    // Settings may give Min above Max; the line then wanders between the
    // two the other way round instead of dividing by an empty range.
    if (lo > hi)
        std::swap(lo, hi);
    const int span = int(std::min<int64_t>(int64_t(hi) - lo + 1, INT32_MAX));
    const int start = lo + draw(random, span);

    int value = start;
    int step = -1;
    int64_t sum = 0;
    int largest = 0;
    for (int i = 0; i < count; ++i) {
        sum += step;
        values[i] = value;
        largest = std::max(largest, value);
        const double next = double(start) - double(slope) * i / count + double(sum);
        value = std::clamp(TruncToInt(next), lo, hi);
        const bool reverse = uniform ? (sum == size || sum == -int64_t(size)) : draw(random, std::max(size, 1)) == 0;
        if (reverse)
            step = -step;
        else if (value <= lo)
            step = 1;
        else if (value >= hi)
            step = -1;
    }
    return largest;
}

void ApplyTornEdges(uint32_t* pixels, int width, int height, float max, float min, float slope, int size, bool uniform,
                    int sides, const TearRandom& random)
{
    if (!pixels || width < 1 || height < 1)
        return;
    std::vector<int> line;
    try {
        line.resize(size_t(std::max(width, height)));
    } catch (const std::bad_alloc&) {
        return;
    }
    const size_t w = size_t(width);
    auto clearAlpha = [&](int x, int y) { pixels[size_t(y) * w + size_t(x)] &= 0x00FFFFFFu; };
    // The line's deepest point goes to max of the picture; off is how far
    // the drawn line must move for that. Counts are held to the picture.
    auto tear = [&](int count, int extent) {
        const int largest = TearProfile(line.data(), count, extent, max, min, slope, size, uniform, random);
        return int64_t(TruncToInt(double(extent) * double(max) - largest));
    };
    auto limit = [](int64_t v, int n) { return int(std::clamp<int64_t>(v, 0, n)); };

    if (sides & TearBottom) {
        const int64_t off = tear(width, height);
        for (int x = 0; x < width; ++x)
            for (int y = limit(line[x] + off, height); y < height; ++y)
                clearAlpha(x, y);
    }
    if (sides & TearTop) {
        const int64_t off = tear(width, height);
        for (int x = 0; x < width; ++x)
            for (int y = 0, n = limit(height - line[x] - off, height); y < n; ++y)
                clearAlpha(x, y);
    }
    if (sides & TearRight) {
        const int64_t off = tear(height, width);
        for (int y = 0; y < height; ++y)
            for (int x = limit(line[y] + off, width); x < width; ++x)
                clearAlpha(x, y);
    }
    if (sides & TearLeft) {
        const int64_t off = tear(height, width);
        for (int y = 0; y < height; ++y)
            for (int x = 0, n = limit(width - line[y] - off, width); x < n; ++x)
                clearAlpha(x, y);
    }
}
