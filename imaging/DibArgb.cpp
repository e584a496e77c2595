#include "imaging/DibArgb.h"

#include "imaging/ArgbComposite.h"

#include <cstring>

std::optional<Dib> MakeArgbDib(const Dib& src, const Dib* mask)
{
    if (src.depth() != 24)
        return std::nullopt;
    if (mask && (mask->depth() != 24 || mask->width() != src.width() || mask->height() != src.height()))
        mask = nullptr;
    auto dst = Dib::allocate(src.width(), src.height(), 32);
    if (!dst)
        return std::nullopt;
    const int h = src.height();
    for (int i = 0; i < h; ++i) {
        const uint8_t* in = src.row(h - 1 - i);
        const uint8_t* m = mask ? mask->row(h - 1 - i) : nullptr;
        auto* out = reinterpret_cast<uint32_t*>(dst->row(i));
        for (int x = 0; x < src.width(); ++x, in += 3) {
            if (m && m[0] == 255 && m[1] == 255 && m[2] == 255)
                out[x] = 0;
            else
                out[x] = 0xFF000000u | uint32_t(in[2]) << 16 | uint32_t(in[1]) << 8 | in[0];
            if (m)
                m += 3;
        }
    }
    return dst;
}

std::optional<Dib> FlattenArgbDib(const Dib& src, platform::COLORREF background)
{
    if (src.depth() != 32)
        return std::nullopt;
    auto dst = Dib::allocate(src.width(), src.height(), 24);
    if (!dst)
        return std::nullopt;
    const uint32_t under = 0xFF000000u | uint32_t(platform::GetRValue(background)) << 16 |
                           uint32_t(platform::GetGValue(background)) << 8 | platform::GetBValue(background);
    const int h = src.height();
    for (int i = 0; i < h; ++i) {
        const auto* in = reinterpret_cast<const uint32_t*>(src.row(i));
        uint8_t* out = dst->row(h - 1 - i);
        for (int x = 0; x < src.width(); ++x, out += 3) {
            const uint32_t p = CompositeARGB(in[x], under);
            out[0] = uint8_t(p);
            out[1] = uint8_t(p >> 8);
            out[2] = uint8_t(p >> 16);
        }
    }
    return dst;
}
