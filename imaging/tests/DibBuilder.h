#pragma once

#include "imaging/Dib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

// DIBs for the pixel-operation tests; rows are addressed as stored.
using Rgb = std::tuple<int, int, int>;

inline Dib makeDib(int width, int height, int depth)
{
    auto dib = Dib::allocate(width, height, depth);
    EXPECT_TRUE(dib.has_value());
    return std::move(*dib);
}

inline void setRgb(Dib& dib, int x, int y, Rgb c)
{
    uint8_t* p = dib.row(y) + 3 * size_t(x);
    p[0] = uint8_t(std::get<2>(c));
    p[1] = uint8_t(std::get<1>(c));
    p[2] = uint8_t(std::get<0>(c));
}

inline Rgb rgbAt(const Dib& dib, int x, int y)
{
    const uint8_t* p = dib.row(y) + 3 * size_t(x);
    return {p[2], p[1], p[0]};
}

inline void setEntry(Dib& dib, int index, Rgb c)
{
    dib.palette()[index] =
        platform::RGBQUAD{uint8_t(std::get<2>(c)), uint8_t(std::get<1>(c)), uint8_t(std::get<0>(c)), 0};
}

inline Rgb entryAt(const Dib& dib, int index)
{
    const platform::RGBQUAD& e = dib.palette()[index];
    return {e.rgbRed, e.rgbGreen, e.rgbBlue};
}

// The colour a pixel shows at any depth.
inline Rgb colourAt(const Dib& dib, int x, int y)
{
    if (dib.depth() == 24)
        return rgbAt(dib, x, y);
    return entryAt(dib, ReadIndex(dib.row(y), x, dib.depth()));
}

// Fills every pixel with f(x, y) (a colour at 24 bits, an index otherwise).
template <typename F>
void fill(Dib& dib, F f)
{
    for (int y = 0; y < dib.height(); ++y)
        for (int x = 0; x < dib.width(); ++x) {
            if constexpr (std::is_same_v<decltype(f(x, y)), Rgb>)
                setRgb(dib, x, y, f(x, y));
            else
                WriteIndex(dib.row(y), x, dib.depth(), int(f(x, y)));
        }
}

// The same pixel bytes, row padding included.
inline bool sameBits(const Dib& a, const Dib& b)
{
    return a.bits().size() == b.bits().size() &&
           std::equal(a.bits().data(), a.bits().data() + a.bits().size(), b.bits().data());
}
