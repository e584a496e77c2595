#include "platform/core/DeflateBlocks.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <memory>

namespace platform {

namespace {

constexpr unsigned kMaxCodeBits = 15;
// A table entry: the code's length in the low bits, the symbol above.
constexpr unsigned kEntryLengthBits = 4;
constexpr uint16_t kEntryLengthMask = (1u << kEntryLengthBits) - 1;
constexpr unsigned kEndOfBlock = 256;
constexpr unsigned kLastLengthSymbol = 285;
constexpr unsigned kLastDistanceSymbol = 29;

// Least significant bit first, as deflate packs its bits; reads past the end
// yield zeros and are caught by overran().
class BitReader {
public:
    BitReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // Leaves at least 56 bits to peek at: a code with its extra bits never
    // needs more. Bits above the count are the stream's next bits or zero,
    // so loading a byte again over them changes nothing.
    void refill()
    {
        if (m_next + 8 <= m_size) {
            m_buffer |= qFromLittleEndian<uint64_t>(m_data + m_next) << m_count;
            m_next += (63 - m_count) / 8;
            m_count |= 56;
            return;
        }
        while (m_count < 56) {
            const uint64_t byte = m_next < m_size ? m_data[m_next] : 0;
            ++m_next;
            m_buffer |= byte << m_count;
            m_count += 8;
        }
    }

    uint32_t peek(unsigned n) const { return uint32_t(m_buffer & ((uint64_t(1) << n) - 1)); }

    void drop(unsigned n)
    {
        m_buffer >>= n;
        m_count -= n;
    }

    uint32_t take(unsigned n)
    {
        refill();
        const uint32_t value = peek(n);
        drop(n);
        return value;
    }

    void alignToByte() { drop(m_count % 8); }

    // Only after alignToByte.
    void skipBytes(size_t n)
    {
        const size_t buffered = m_count / 8;
        if (n <= buffered) {
            drop(unsigned(n * 8));
            return;
        }
        m_next += n - buffered;
        m_buffer = 0;
        m_count = 0;
    }

    size_t position() const { return m_next * 8 - m_count; }
    bool overran() const { return position() > m_size * 8; }
    // Cheaper than overran(), and enough to end a walk through the zeros
    // after a stream's end.
    bool farPastEnd() const { return m_next > m_size + 8; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_next = 0;
    uint64_t m_buffer = 0;
    unsigned m_count = 0;
};

// A canonical Huffman code. Codes of up to kFastBits bits, nearly all that
// occur, are looked up by the next bits at once (symbol and code length, 0
// where no short code starts that way); longer ones are counted out bit by
// bit. Small tables keep the many short blocks of a stream cheap to set up.
class HuffmanTable {
public:
    bool build(const uint8_t* lengths, unsigned count)
    {
        m_perLength.fill(0);
        for (unsigned s = 0; s < count; ++s)
            ++m_perLength[lengths[s]];
        m_perLength[0] = 0;
        // An over-subscribed code has no decoding; an incomplete one (a
        // single distance code) is allowed and its gaps decode to nothing.
        int left = 1;
        std::array<unsigned, kMaxCodeBits + 2> firstIndex{};
        for (unsigned len = 1; len <= kMaxCodeBits; ++len) {
            left = left * 2 - int(m_perLength[len]);
            if (left < 0)
                return false;
            firstIndex[len + 1] = firstIndex[len] + m_perLength[len];
        }
        for (unsigned s = 0; s < count; ++s)
            if (lengths[s] != 0)
                m_sorted[firstIndex[lengths[s]]++] = uint16_t(s);

        m_fast.fill(0);
        unsigned code = 0;
        unsigned index = 0;
        for (unsigned len = 1; len <= kFastBits; ++len) {
            for (unsigned i = 0; i < m_perLength[len]; ++i, ++code, ++index) {
                const auto entry = uint16_t((m_sorted[index] << kEntryLengthBits) | len);
                for (unsigned slot = Reverse(code, len); slot < m_fast.size(); slot += 1u << len)
                    m_fast[slot] = entry;
            }
            code <<= 1;
        }
        return true;
    }

    // The next symbol, or -1 where the bits start no code.
    int decode(BitReader& in) const
    {
        in.refill();
        const uint16_t entry = m_fast[in.peek(kFastBits)];
        if (entry != 0) {
            in.drop(entry & kEntryLengthMask);
            return entry >> kEntryLengthBits;
        }
        const uint32_t bits = in.peek(kMaxCodeBits);
        unsigned code = 0;
        unsigned first = 0;
        unsigned index = 0;
        for (unsigned len = 1; len <= kMaxCodeBits; ++len) {
            code |= (bits >> (len - 1)) & 1;
            const unsigned count = m_perLength[len];
            if (code - first < count) {
                in.drop(len);
                return m_sorted[index + code - first];
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

private:
    static constexpr unsigned kFastBits = 11;

    static unsigned Reverse(unsigned code, unsigned len)
    {
        unsigned reversed = 0;
        for (unsigned i = 0; i < len; ++i, code >>= 1)
            reversed = (reversed << 1) | (code & 1);
        return reversed;
    }

    std::array<uint16_t, 1u << kFastBits> m_fast{};
    std::array<unsigned, kMaxCodeBits + 1> m_perLength{};
    std::array<uint16_t, 288> m_sorted{};
};

struct BlockCodes {
    HuffmanTable literals;
    HuffmanTable distances;
    HuffmanTable codeLengths;
};

unsigned LengthExtraBits(unsigned symbol)
{
    if (symbol < 265 || symbol == kLastLengthSymbol)
        return 0;
    return (symbol - 261) / 4;
}

unsigned DistanceExtraBits(unsigned symbol)
{
    return symbol < 4 ? 0 : symbol / 2 - 1;
}

bool BuildFixedCodes(BlockCodes& codes)
{
    std::array<uint8_t, 288> literals{};
    std::fill(literals.begin(), literals.begin() + 144, uint8_t(8));
    std::fill(literals.begin() + 144, literals.begin() + 256, uint8_t(9));
    std::fill(literals.begin() + 256, literals.begin() + 280, uint8_t(7));
    std::fill(literals.begin() + 280, literals.end(), uint8_t(8));
    std::array<uint8_t, 32> distances{};
    distances.fill(5);
    return codes.literals.build(literals.data(), unsigned(literals.size())) &&
           codes.distances.build(distances.data(), unsigned(distances.size()));
}

bool ReadDynamicCodes(BitReader& in, BlockCodes& codes)
{
    static constexpr uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    const unsigned literalCount = in.take(5) + 257;
    const unsigned distanceCount = in.take(5) + 1;
    const unsigned codeLengthCount = in.take(4) + 4;
    if (literalCount > kLastLengthSymbol + 1 || distanceCount > kLastDistanceSymbol + 1)
        return false;
    std::array<uint8_t, 19> codeLengthLengths{};
    for (unsigned i = 0; i < codeLengthCount; ++i)
        codeLengthLengths[kCodeLengthOrder[i]] = uint8_t(in.take(3));
    if (!codes.codeLengths.build(codeLengthLengths.data(), unsigned(codeLengthLengths.size())))
        return false;

    std::array<uint8_t, 286 + 30> lengths{};
    const unsigned total = literalCount + distanceCount;
    for (unsigned i = 0; i < total;) {
        const int symbol = codes.codeLengths.decode(in);
        if (symbol < 0)
            return false;
        if (symbol < 16) {
            lengths[i++] = uint8_t(symbol);
            continue;
        }
        uint8_t repeated = 0;
        unsigned times = 0;
        if (symbol == 16) {
            if (i == 0)
                return false;
            repeated = lengths[i - 1];
            times = 3 + in.take(2);
        } else if (symbol == 17) {
            times = 3 + in.take(3);
        } else {
            times = 11 + in.take(7);
        }
        if (times > total - i)
            return false;
        std::fill_n(lengths.begin() + i, times, repeated);
        i += times;
    }
    if (lengths[kEndOfBlock] == 0)
        return false;
    return codes.literals.build(lengths.data(), literalCount) &&
           codes.distances.build(lengths.data() + literalCount, distanceCount);
}

bool SkipCompressedData(BitReader& reader, const BlockCodes& codes)
{
    // A copy the compiler can keep in registers: this loop is the walk's
    // whole cost.
    BitReader in = reader;
    for (;;) {
        const int symbol = codes.literals.decode(in);
        if (unsigned(symbol) < kEndOfBlock) {
            if (in.farPastEnd())
                return false;
            continue;
        }
        if (unsigned(symbol) == kEndOfBlock)
            break;
        if (symbol < 0 || unsigned(symbol) > kLastLengthSymbol || in.overran())
            return false;
        in.drop(LengthExtraBits(unsigned(symbol)));
        const int distance = codes.distances.decode(in);
        if (distance < 0 || unsigned(distance) > kLastDistanceSymbol)
            return false;
        in.drop(DistanceExtraBits(unsigned(distance)));
    }
    reader = in;
    return true;
}

bool SkipStoredData(BitReader& in)
{
    in.alignToByte();
    const uint32_t length = in.take(16);
    const uint32_t complement = in.take(16);
    if ((length ^ complement) != 0xFFFF)
        return false;
    in.skipBytes(length);
    return true;
}

}  // namespace

std::optional<DeflateFinalBlock> FindFinalBlock(const uint8_t* stream, size_t size)
{
    BitReader in(stream, size);
    const auto codes = std::make_unique<BlockCodes>();
    for (;;) {
        const size_t flagBit = in.position();
        const bool final = in.take(1) != 0;
        bool read = false;
        switch (in.take(2)) {
        case 0:
            read = SkipStoredData(in);
            break;
        case 1:
            read = BuildFixedCodes(*codes) && SkipCompressedData(in, *codes);
            break;
        case 2:
            read = ReadDynamicCodes(in, *codes) && SkipCompressedData(in, *codes);
            break;
        default:
            return std::nullopt;
        }
        if (!read || in.overran())
            return std::nullopt;
        if (final) {
            const size_t end = in.position();
            if ((end + 7) / 8 != size)
                return std::nullopt;
            return DeflateFinalBlock{flagBit, end};
        }
    }
}

}  // namespace platform
