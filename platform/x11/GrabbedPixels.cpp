#include "platform/x11/GrabbedPixels.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

static_assert(std::endian::native == std::endian::little, "the fast paths read pixels as little-endian words");

namespace platform {

namespace {

bool isPlainBgrx(const GrabbedPixels& p)
{
    return p.bitsPerPixel == 32 && !p.msbFirst && p.redMask == 0xFF0000 && p.greenMask == 0xFF00
        && p.blueMask == 0xFF;
}

uint8_t channel(uint32_t value, uint32_t mask)
{
    if (!mask)
        return 0;
    const int shift = std::countr_zero(mask);
    const uint32_t max = mask >> shift;
    return uint8_t((((value & mask) >> shift) * 255 + max / 2) / max);
}

uint32_t readPixel(const uint8_t* row, int x, int bitsPerPixel, bool msbFirst)
{
    const int bytes = bitsPerPixel / 8;
    const uint8_t* p = row + qsizetype(x) * bytes;
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= uint32_t(p[i]) << (8 * (msbFirst ? bytes - 1 - i : i));
    return v;
}

// Calls put(x, y, red, green, blue) for every pixel of a grab in any
// TrueColor layout.
template <typename Put>
void forEachPixel(const GrabbedPixels& p, Put&& put)
{
    for (int y = 0; y < p.height; ++y) {
        const uint8_t* row = p.data + p.bytesPerLine * y;
        for (int x = 0; x < p.width; ++x) {
            const uint32_t v = readPixel(row, x, p.bitsPerPixel, p.msbFirst);
            put(x, y, channel(v, p.redMask), channel(v, p.greenMask), channel(v, p.blueMask));
        }
    }
}

// Blue, green and red of each 4-byte pixel to 3 bytes, the last of them
// one at a time.
void packPixels(const uint8_t* src, uint8_t* dst, int count)
{
    for (int x = 0; x < count; ++x, src += 4, dst += 3) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
    }
}

// Eight pixels a step through three 64-bit words.
void packRowPortable(const uint8_t* src, uint8_t* dst, int width)
{
    int x = 0;
    for (; x + 8 <= width; x += 8, src += 32, dst += 24) {
        uint64_t in[4];
        std::memcpy(in, src, 32);
        uint64_t p[8];
        for (int i = 0; i < 4; ++i) {
            p[2 * i] = in[i] & 0xFFFFFF;
            p[2 * i + 1] = (in[i] >> 32) & 0xFFFFFF;
        }
        const uint64_t out[3] = {
            p[0] | p[1] << 24 | p[2] << 48,
            p[2] >> 16 | p[3] << 8 | p[4] << 32 | p[5] << 56,
            p[5] >> 8 | p[6] << 16 | p[7] << 40,
        };
        std::memcpy(dst, out, 24);
    }
    packPixels(src, dst, width - x);
}

#if defined(__x86_64__) || defined(__i386__)
// Sixteen pixels a step: each 16-byte load is shuffled down to 12 bytes and
// the four results are stitched into three 16-byte stores. The stores go
// around the cache: a grab is larger than the cache, and reading a line
// before overwriting it would double the memory traffic. This loop is what a
// grab costs beyond the server's own copy.
__attribute__((target("ssse3"))) void packRowSsse3(const uint8_t* src, uint8_t* dst, int width)
{
    // Streaming stores need 16-byte aligned addresses; three bytes a pixel
    // reach one within 16 pixels.
    int lead = 0;
    while (lead < width && (reinterpret_cast<uintptr_t>(dst + 3 * lead) & 15) != 0)
        ++lead;
    packPixels(src, dst, lead);
    src += 4 * lead;
    dst += 3 * lead;

    const __m128i dropFourth = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = lead;
    for (; x + 16 <= width; x += 16, src += 64, dst += 48) {
        const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), dropFourth);
        const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16)), dropFourth);
        const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 32)), dropFourth);
        const __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 48)), dropFourth);
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(a, _mm_slli_si128(b, 12)));
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + 16), _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + 32), _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
    }
    // Streamed stores are weakly ordered: make them visible before anyone
    // reads the row.
    _mm_sfence();
    packRowPortable(src, dst, width - x);
}
#endif

using PackRow = void (*)(const uint8_t* src, uint8_t* dst, int width);

PackRow choosePackRow()
{
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("ssse3"))
        return packRowSsse3;
#endif
    return packRowPortable;
}

const PackRow packRow = choosePackRow();

}  // namespace

void CopyToDib24(const GrabbedPixels& p, uint8_t* bits, qsizetype stride, int dibHeight, Point at)
{
    const auto dibRow = [&](int y) { return bits + stride * (dibHeight - 1 - (at.y + y)) + qsizetype(at.x) * 3; };
    if (isPlainBgrx(p)) {
        for (int y = 0; y < p.height; ++y)
            packRow(p.data + p.bytesPerLine * y, dibRow(y), p.width);
        return;
    }
    forEachPixel(p, [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* dst = dibRow(y) + qsizetype(x) * 3;
        dst[0] = b;
        dst[1] = g;
        dst[2] = r;
    });
}

void CopyToImage(const GrabbedPixels& p, QImage& image, Point at)
{
    if (isPlainBgrx(p)) {
        for (int y = 0; y < p.height; ++y) {
            const auto* src = reinterpret_cast<const uint32_t*>(p.data + p.bytesPerLine * y);
            auto* dst = reinterpret_cast<QRgb*>(image.scanLine(at.y + y)) + at.x;
            // The server leaves the unused byte as it likes; RGB32 wants it set.
            for (int x = 0; x < p.width; ++x)
                dst[x] = src[x] | 0xFF000000u;
        }
        return;
    }
    forEachPixel(p, [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        reinterpret_cast<QRgb*>(image.scanLine(at.y + y))[at.x + x] = qRgb(r, g, b);
    });
}

}  // namespace platform
