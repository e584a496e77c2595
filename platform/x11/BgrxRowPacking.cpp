#include "platform/x11/BgrxRowPacking.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

static_assert(std::endian::native == std::endian::little, "the fast packers read pixels as little-endian words");

namespace platform {

namespace {

// One pixel at a time, for the ends of a row.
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
// Pixels one at a time until dst lies on an alignment boundary (three bytes a
// pixel reach any power-of-two boundary within that many pixels); returns
// how many were packed.
int packUntilAligned(const uint8_t* src, uint8_t* dst, int width, uintptr_t alignment)
{
    int lead = 0;
    while (lead < width && (reinterpret_cast<uintptr_t>(dst + 3 * lead) & (alignment - 1)) != 0)
        ++lead;
    packPixels(src, dst, lead);
    return lead;
}

// Sixteen pixels a step: each 16-byte load is shuffled down to 12 bytes and
// the four results are stitched into three 16-byte stores. The stores go
// around the cache: a grab is larger than the cache, and reading a line
// before overwriting it would double the memory traffic.
__attribute__((target("ssse3"))) void packRowSsse3(const uint8_t* src, uint8_t* dst, int width)
{
    // Streaming stores need aligned addresses.
    const int lead = packUntilAligned(src, dst, width, 16);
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
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + 16),
                         _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + 32),
                         _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
    }
    // Streamed stores are weakly ordered: make them visible before anyone
    // reads the row.
    _mm_sfence();
    packRowPortable(src, dst, width - x);
}

// Thirty-two pixels a step, in whole 32-byte streaming stores. The byte
// shuffle works within 16-byte lanes, leaving twelve packed bytes at the
// bottom of each lane, that is in 32-bit words 0-2 and 4-6; word moves across
// the lanes then gather eight packed words per store.
__attribute__((target("avx2"))) void packRowAvx2(const uint8_t* src, uint8_t* dst, int width)
{
    const int lead = packUntilAligned(src, dst, width, 32);
    src += 4 * lead;
    dst += 3 * lead;

    const __m256i dropFourth = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5,
                                                6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    // Packed word i of a shuffled load sits in word i < 3 ? i : i + 1.
    const __m256i firstSix = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 0, 0);
    const __m256i firstTwoAtSix = _mm256_setr_epi32(0, 0, 0, 0, 0, 0, 0, 1);
    const __m256i thirdToSixth = _mm256_setr_epi32(2, 4, 5, 6, 0, 0, 0, 0);
    const __m256i firstFourAtFour = _mm256_setr_epi32(0, 0, 0, 0, 0, 1, 2, 4);
    const __m256i fifthAndSixth = _mm256_setr_epi32(5, 6, 0, 0, 0, 0, 0, 0);
    const __m256i firstSixAtTwo = _mm256_setr_epi32(0, 0, 0, 1, 2, 4, 5, 6);
    int x = lead;
    for (; x + 32 <= width; x += 32, src += 128, dst += 96) {
        const auto* in = reinterpret_cast<const __m256i*>(src);
        const __m256i a = _mm256_shuffle_epi8(_mm256_loadu_si256(in), dropFourth);
        const __m256i b = _mm256_shuffle_epi8(_mm256_loadu_si256(in + 1), dropFourth);
        const __m256i c = _mm256_shuffle_epi8(_mm256_loadu_si256(in + 2), dropFourth);
        const __m256i d = _mm256_shuffle_epi8(_mm256_loadu_si256(in + 3), dropFourth);
        const __m256i out0 = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(a, firstSix),
                                                _mm256_permutevar8x32_epi32(b, firstTwoAtSix), 0xC0);
        const __m256i out1 = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(b, thirdToSixth),
                                                _mm256_permutevar8x32_epi32(c, firstFourAtFour), 0xF0);
        const __m256i out2 = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(c, fifthAndSixth),
                                                _mm256_permutevar8x32_epi32(d, firstSixAtTwo), 0xFC);
        _mm256_stream_si256(reinterpret_cast<__m256i*>(dst), out0);
        _mm256_stream_si256(reinterpret_cast<__m256i*>(dst + 32), out1);
        _mm256_stream_si256(reinterpret_cast<__m256i*>(dst + 64), out2);
    }
    _mm_sfence();
    packRowPortable(src, dst, width - x);
}
#endif

std::span<const BgrxRowPacking> availablePackers()
{
    static const auto packers = [] {
        std::array<BgrxRowPacking, 3> all{};
        size_t count = 0;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx2"))
            all[count++] = {"AVX2", packRowAvx2};
        if (__builtin_cpu_supports("ssse3"))
            all[count++] = {"SSSE3", packRowSsse3};
#endif
        all[count++] = {"portable", packRowPortable};
        return std::pair{all, count};
    }();
    return {packers.first.data(), packers.second};
}

}  // namespace

std::span<const BgrxRowPacking> AvailableBgrxRowPackers()
{
    return availablePackers();
}

BgrxRowPacker FastestBgrxRowPacker()
{
    return availablePackers().front().pack;
}

}  // namespace platform
