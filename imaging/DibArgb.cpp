#include "imaging/DibArgb.h"

#include "imaging/ArgbComposite.h"

#include <algorithm>
#include <cstring>

namespace {

// Rows go in blocks of this many pixels, a trip count the compiler knows, so
// that it turns each block into vector code at -O2; the pixels after the
// last whole block go one by one. Four pixels of blue-green-red bytes are
// three little-endian words, so a block is moved as words.
constexpr int kBlock = 16;

uint32_t loadWord(const uint8_t* p)
{
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

void storeWord(uint8_t* p, uint32_t w)
{
    std::memcpy(p, &w, sizeof w);
}

// Four pixels (12 bytes) as 0x00RRGGBB values.
void unpack4(const uint8_t* p, uint32_t* q)
{
    const uint32_t w0 = loadWord(p), w1 = loadWord(p + 4), w2 = loadWord(p + 8);
    q[0] = w0 & 0xFFFFFFu;
    q[1] = (w0 >> 24 | w1 << 8) & 0xFFFFFFu;
    q[2] = (w1 >> 16 | w2 << 16) & 0xFFFFFFu;
    q[3] = w2 >> 8;
}

// Four values' low three bytes into 12 bytes.
void pack4(const uint32_t* q, uint8_t* p)
{
    storeWord(p, (q[0] & 0xFFFFFFu) | q[1] << 24);
    storeWord(p + 4, (q[1] & 0xFFFFFFu) >> 8 | q[2] << 16);
    storeWord(p + 8, (q[2] & 0xFFFFFFu) >> 16 | q[3] << 8);
}

uint32_t pixelAt(const uint8_t* bgr)
{
    return uint32_t(bgr[2]) << 16 | uint32_t(bgr[1]) << 8 | bgr[0];
}

// The picture's pixel made opaque, or 0 where the mask pixel is pure white.
uint32_t maskedArgb(uint32_t pixel, uint32_t maskPixel)
{
    return maskPixel == 0xFFFFFFu ? 0u : 0xFF000000u | pixel;
}

void putBgr(uint8_t* out, uint32_t p)
{
    out[0] = uint8_t(p);
    out[1] = uint8_t(p >> 8);
    out[2] = uint8_t(p >> 16);
}

// Without a mask every mask pixel reads as black.
void argbRow(const uint8_t* __restrict in, const uint8_t* __restrict m, uint32_t* __restrict out, int width)
{
    int x = 0;
    for (; x + kBlock <= width; x += kBlock) {
        for (int g = 0; g < kBlock; g += 4) {
            uint32_t pixels[4], masks[4] = {0, 0, 0, 0};
            unpack4(in + 3 * (x + g), pixels);
            if (m)
                unpack4(m + 3 * (x + g), masks);
            for (int i = 0; i < 4; ++i)
                out[x + g + i] = maskedArgb(pixels[i], masks[i]);
        }
    }
    for (; x < width; ++x)
        out[x] = maskedArgb(pixelAt(in + 3 * x), m ? pixelAt(m + 3 * x) : 0u);
}

// An opaque pixel over anything is itself (see CompositeARGB), so a block
// of opaque pixels is only repacked.
void flattenRow(const uint32_t* __restrict in, uint8_t* __restrict out, int width, uint32_t under)
{
    int x = 0;
    for (; x + kBlock <= width; x += kBlock) {
        uint32_t all = 0xFFFFFFFFu;
        for (int i = 0; i < kBlock; ++i)
            all &= in[x + i];
        if (all >> 24 == 0xFF) {
            for (int g = 0; g < kBlock; g += 4)
                pack4(in + x + g, out + 3 * (x + g));
        } else {
            for (int i = 0; i < kBlock; ++i)
                putBgr(out + 3 * (x + i), CompositeARGB(in[x + i], under));
        }
    }
    for (; x < width; ++x)
        putBgr(out + 3 * x, CompositeARGB(in[x], under));
}

// White where the mask pixel is pure white.
void whitenRow(const uint8_t* __restrict in, const uint8_t* __restrict m, uint8_t* __restrict out, int width)
{
    int x = 0;
    for (; x + kBlock <= width; x += kBlock) {
        for (int g = 0; g < kBlock; g += 4) {
            uint32_t pixels[4], masks[4];
            unpack4(in + 3 * (x + g), pixels);
            unpack4(m + 3 * (x + g), masks);
            for (int i = 0; i < 4; ++i)
                pixels[i] = masks[i] == 0xFFFFFFu ? 0xFFFFFFu : pixels[i];
            pack4(pixels, out + 3 * (x + g));
        }
    }
    for (; x < width; ++x)
        putBgr(out + 3 * x, pixelAt(m + 3 * x) == 0xFFFFFFu ? 0xFFFFFFu : pixelAt(in + 3 * x));
}

// The mask MakeArgbDib uses for src: 24 bits and the same size, else none.
const Dib* usableMask(const Dib& src, const Dib* mask)
{
    if (mask && (mask->depth() != 24 || mask->width() != src.width() || mask->height() != src.height()))
        return nullptr;
    return mask;
}

// A row without a single 0xFF byte has no white pixel; only rows with one
// are looked at pixel by pixel. Most masks take nothing, so the byte test
// runs in blocks the compiler vectorises.
bool rowHasFullByte(const uint8_t* __restrict row, size_t bytes)
{
    constexpr size_t kBytes = 64;
    size_t i = 0;
    uint8_t found = 0;
    for (; i + kBytes <= bytes; i += kBytes) {
        for (size_t k = 0; k < kBytes; ++k)
            found |= uint8_t(row[i + k] == 0xFF);
    }
    for (; i < bytes; ++i)
        found |= uint8_t(row[i] == 0xFF);
    return found != 0;
}

bool rowHasWhite(const Dib& mask, int y)
{
    const uint8_t* m = mask.row(y);
    if (!rowHasFullByte(m, 3 * size_t(mask.width())))
        return false;
    for (int x = 0; x < mask.width(); ++x) {
        if ((m[3 * x] & m[3 * x + 1] & m[3 * x + 2]) == 0xFF)
            return true;
    }
    return false;
}

// Only the rows on pages that were ever written can hold white: a mask
// nothing drew on is never read, so its pages are never faulted in.
bool anyWhite(const Dib& mask)
{
    const auto stride = size_t(mask.stride());
    int next = 0;
    for (const platform::ByteStretch& stretch : mask.bits().possiblyNonZeroStretches()) {
        const int last = std::min(mask.height() - 1, int((stretch.offset + stretch.length - 1) / stride));
        for (int y = std::max(next, int(stretch.offset / stride)); y <= last; ++y) {
            if (rowHasWhite(mask, y))
                return true;
        }
        next = std::max(next, last + 1);
    }
    return false;
}

bool zeroPadding(const Dib& dib)
{
    const int64_t used = int64_t(dib.width()) * dib.depth() / 8;
    for (int y = 0; y < dib.height(); ++y) {
        const uint8_t* row = dib.row(y);
        for (int64_t i = used; i < dib.stride(); ++i) {
            if (row[i] != 0)
                return false;
        }
    }
    return true;
}

}  // namespace

std::optional<Dib> MakeArgbDib(const Dib& src, const Dib* mask)
{
    if (src.depth() != 24)
        return std::nullopt;
    mask = usableMask(src, mask);
    if (mask && !anyWhite(*mask))
        mask = nullptr;
    auto dst = Dib::allocateForOverwrite(src.width(), src.height(), 32);
    if (!dst)
        return std::nullopt;
    const int h = src.height();
    for (int i = 0; i < h; ++i)
        argbRow(src.row(h - 1 - i), mask ? mask->row(h - 1 - i) : nullptr, reinterpret_cast<uint32_t*>(dst->row(i)),
                src.width());
    return dst;
}

std::optional<Dib> FlattenArgbDib(const Dib& src, platform::COLORREF background)
{
    if (src.depth() != 32)
        return std::nullopt;
    auto dst = Dib::allocateForOverwrite(src.width(), src.height(), 24);
    if (!dst)
        return std::nullopt;
    const uint32_t under = 0xFF000000u | uint32_t(platform::GetRValue(background)) << 16 |
                           uint32_t(platform::GetGValue(background)) << 8 | platform::GetBValue(background);
    const int h = src.height();
    for (int i = 0; i < h; ++i)
        flattenRow(reinterpret_cast<const uint32_t*>(src.row(i)), dst->row(h - 1 - i), src.width(), under);
    return dst;
}

std::optional<Dib> FlattenMaskedDib(const Dib& src, const Dib* mask)
{
    if (src.depth() != 24)
        return std::nullopt;
    mask = usableMask(src, mask);
    if (mask && !anyWhite(*mask))
        mask = nullptr;
    // Nothing to whiten and zero padding, as a new picture would have: the
    // same bytes need no copy.
    if (!mask && zeroPadding(src))
        return Dib::overBits(src.width(), src.height(), 24, src.bits());
    auto dst = Dib::allocateForOverwrite(src.width(), src.height(), 24);
    if (!dst)
        return std::nullopt;
    const size_t pixelBytes = 3 * size_t(src.width());
    for (int y = 0; y < src.height(); ++y) {
        if (mask)
            whitenRow(src.row(y), mask->row(y), dst->row(y), src.width());
        else
            std::memcpy(dst->row(y), src.row(y), pixelBytes);
    }
    return dst;
}
