/*
 * Checks the chunked zlib packer and the walker that finds the last block of a raw deflate stream.
 * Inputs come from a seeded generator, so each run sees the same bytes. Packed streams are read
 * back by zlib as well as by the platform's own reader, so an error shared by writer and reader
 * would still show. The walker is tried on streams built bit by bit, on libdeflate's output and on
 * damaged data.
 */
#include "platform/core/ChunkedDeflate.h"
#include "platform/core/Compression.h"
#include "platform/core/DeflateBlocks.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <zlib.h>

#include <memory>
#include <vector>

using platform::ChunkedDeflateBound;
using platform::ChunkedDeflateInto;
using platform::DeflateFinalBlock;
using platform::FindFinalBlock;
using platform::kDeflateChunkSize;

namespace {

constexpr qsizetype kChunk = qsizetype(kDeflateChunkSize);

// Incompressible stretches (stored blocks), runs, and pixel-like rows, so
// that every kind of block meets a seam somewhere.
QByteArray mixedBytes(qsizetype n, quint32 seed)
{
    QByteArray bytes(n, Qt::Uninitialized);
    QRandomGenerator rng(seed);
    for (qsizetype i = 0; i < n; ++i) {
        // The three kinds take turns every 300000 bytes: random below 300000, runs below 600000,
        // rows below 900000, then random again. At i = 305000 the region is 1 and the byte is
        // 305000 / 5000 = 61, repeated for 5000 bytes.
        const qsizetype region = (i / 300000) % 3;
        bytes[i] = region == 0   ? char(rng.bounded(256))
                   : region == 1 ? char(i / 5000)
                                 : char((i % 4 == 3) ? 0xFF : (i ^ (i / 15360)) & 0x3F);
    }
    return bytes;
}

QByteArray chunked(const QByteArray& input, int level, unsigned workers)
{
    // Allocates the full bound and cuts back to the length written. A packer that fails returns 0,
    // which leaves an empty array for the caller to notice.
    QByteArray out(qsizetype(ChunkedDeflateBound(size_t(input.size()))), Qt::Uninitialized);
    const size_t length =
        ChunkedDeflateInto(input, reinterpret_cast<uint8_t*>(out.data()), size_t(out.size()), level, workers);
    out.truncate(qsizetype(length));
    return out;
}

// zlib's own inflate: the reader other programs use.
std::optional<QByteArray> zlibInflate(const QByteArray& stream, qsizetype expected)
{
    // The spare byte lets a stream that holds one byte too many show up as a longer result, and
    // keeps the buffer non-empty when nothing is expected.
    QByteArray out(expected + 1, Qt::Uninitialized);
    // uncompress reads the room from `length` and overwrites it with the number of bytes produced.
    uLongf length = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(stream.constData()),
                   uLong(stream.size())) != Z_OK)
        return std::nullopt;
    out.truncate(qsizetype(length));
    return out;
}

std::vector<uint8_t> libdeflateRaw(const QByteArray& input, int level)
{
    const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(level), libdeflate_free_compressor);
    // With a null compressor libdeflate gives a bound that holds for any level.
    std::vector<uint8_t> out(libdeflate_deflate_compress_bound(nullptr, size_t(input.size())));
    out.resize(
        libdeflate_deflate_compress(compressor.get(), input.constData(), size_t(input.size()), out.data(), out.size()));
    return out;
}

}  // namespace

TEST(ChunkedDeflate, StreamsAcrossChunkSeamsInflateWithZlibAndOurReader)
{
    // Sizes lie just below, on and just above a chunk seam, and the last one spans several seams
    // with a partial chunk at the end.
    for (const qsizetype size : {qsizetype(0), qsizetype(1), kChunk - 1, kChunk, kChunk + 1, 3 * kChunk + 12345}) {
        for (const int level : {1, 4, 9}) {
            SCOPED_TRACE(testing::Message() << size << " bytes at level " << level);
            const QByteArray input = mixedBytes(size, quint32(size + level));
            const QByteArray stream = chunked(input, level, 4);
            ASSERT_FALSE(stream.isEmpty());
            // A zlib header read as a big-endian 16-bit number must be a multiple of 31: 0x789C is
            // 30876 = 31 * 996.
            EXPECT_EQ(((quint8(stream[0]) << 8) | quint8(stream[1])) % 31, 0) << "zlib header check bits";
            EXPECT_EQ(zlibInflate(stream, input.size()), input);
            EXPECT_EQ(platform::InflateBuffer(stream, input.size()), input);
        }
    }
}

TEST(ChunkedDeflate, BytesDoNotDependOnTheNumberOfWorkers)
{
    // Seven bytes past five whole chunks leave a tiny last piece, and 16 workers are more than
    // there are whole chunks.
    const QByteArray input = mixedBytes(5 * kChunk + 7, 3);
    const QByteArray alone = chunked(input, 4, 1);
    EXPECT_EQ(chunked(input, 4, 2), alone);
    EXPECT_EQ(chunked(input, 4, 16), alone);
    EXPECT_EQ(chunked(input, 4, 0), alone) << "no worker count still packs on the calling thread";
}

TEST(ChunkedDeflate, FailsWhenTheRoomDoesNotSuffice)
{
    const QByteArray input = mixedBytes(2 * kChunk, 9);
    // One byte less than the bound is already refused with 0, whatever the stream's real length
    // would be.
    std::vector<uint8_t> out(ChunkedDeflateBound(size_t(input.size())) - 1);
    EXPECT_EQ(ChunkedDeflateInto(input, out.data(), out.size(), 4, 2), 0u);
    EXPECT_EQ(platform::DeflateInto(input, out.data(), 16), 0u);
}

TEST(DeflateBlocks, FindsTheFinalBlockOfHandBuiltStreams)
{
    // Positions count bits from the start of the stream, lowest bit of each byte first.
    // finalFlagBit is the first header bit of the last block, and endBit lies one past that
    // block's last bit.
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        DeflateFinalBlock expected;
    };
    // Fixed-code blocks: header 3 bits, then 7-bit end-of-block (all zeros).
    const Case cases[] = {
        {"one empty fixed block", {0x03, 0x00}, {0, 10}},
        {"empty stored block, then a final empty fixed block", {0x00, 0x00, 0x00, 0xFF, 0xFF, 0x03, 0x00}, {40, 50}},
        {"stored \"ab\", then a final stored block",
         {0x00, 0x02, 0x00, 0xFD, 0xFF, 'a', 'b', 0x01, 0x00, 0x00, 0xFF, 0xFF},
         {56, 96}},
        {"two fixed blocks sharing a byte", {0x02, 0x0C, 0x00}, {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the last case the first block fills bits 0 to 9. 0x0C sets bits 10 and 11, the final
        // flag and the low type bit, so the second block starts at 10 and ends at 10 + 3 + 7 = 20.
        // A stored block instead pads to a byte before its length: 5 + 2 bytes put the next one at
        // bit 56.
        const auto found = FindFinalBlock(c.stream.data(), c.stream.size());
        ASSERT_TRUE(found);
        EXPECT_EQ(found->finalFlagBit, c.expected.finalFlagBit);
        EXPECT_EQ(found->endBit, c.expected.endBit);
    }
}

TEST(DeflateBlocks, FindsTheFinalBlockOfLibdeflateStreams)
{
    for (const int level : {0, 1, 6, 12}) {
        for (const qsizetype size : {qsizetype(0), qsizetype(40), qsizetype(900000)}) {
            SCOPED_TRACE(testing::Message() << size << " bytes at level " << level);
            const std::vector<uint8_t> stream = libdeflateRaw(mixedBytes(size, 5), level);
            const auto found = FindFinalBlock(stream.data(), stream.size());
            ASSERT_TRUE(found);
            // The reported position must point at a set bit, as the final flag is 1 only in the
            // last block.
            EXPECT_NE(stream[found->finalFlagBit / 8] & (1u << (found->finalFlagBit % 8)), 0u);
            // The last block may end inside a byte, so its end is rounded up: 10 bits take 2
            // bytes.
            EXPECT_EQ((found->endBit + 7) / 8, stream.size());
        }
    }
}

TEST(DeflateBlocks, RefusesStreamsItCannotWalkToTheirLastByte)
{
    const std::vector<uint8_t> whole = libdeflateRaw(mixedBytes(700000, 8), 6);
    std::vector<uint8_t> trailing = whole;
    trailing.push_back(0);
    // Stored data may hold anything; the code tables of a block may not.
    std::vector<uint8_t> damagedCodes = libdeflateRaw(QByteArray(50000, 'x') + mixedBytes(50000, 2).right(20000), 6);
    // In a block with its own code tables the header and counts take bits 0 to 16 and the code
    // lengths follow, so byte 2 falls where the tables begin.
    damagedCodes[2] ^= 0xA5;
    // 0x07 is a final block of type 3, which deflate reserves. A stored length of 2 needs the
    // complement 0xFFFD, but the bytes give 0xFEFD. The stream without a final block is one empty
    // stored block whose flag is clear, so the walk runs out of data.
    const struct {
        const char* name;
        std::vector<uint8_t> stream;
    } cases[] = {
        {"nothing", {}},
        {"cut short", std::vector<uint8_t>(whole.begin(), whole.begin() + qsizetype(whole.size() / 2))},
        {"a byte after the end", trailing},
        {"reserved block type", {0x07, 0x00}},
        {"stored length without its complement", {0x01, 0x02, 0x00, 0xFD, 0xFE, 'a', 'b'}},
        {"no final block", {0x00, 0x00, 0x00, 0xFF, 0xFF}},
        {"damaged code tables", damagedCodes},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(FindFinalBlock(c.stream.data(), c.stream.size())) << c.name;
}
