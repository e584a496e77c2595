#include "platform/core/ChunkedDeflate.h"

#include "platform/core/DeflateBlocks.h"
#include "platform/core/WorkerThreads.h"

#include <libdeflate.h>

#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// A seam: at most one byte more for the stored block's three header bits,
// then its empty length and the length's complement.
constexpr size_t kSeamBytes = 5;
constexpr size_t kHeaderBytes = 2;
constexpr size_t kTrailerBytes = 4;
constexpr uint32_t kAdlerBase = 65521;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

struct Chunk {
    size_t begin = 0;
    size_t size = 0;
    // Where the chunk is packed first, and how much room it has there.
    size_t offset = 0;
    size_t room = 0;
    size_t packed = 0;
    uint32_t adler = 1;
};

size_t ChunkCount(size_t inputSize)
{
    return std::max<size_t>(1, (inputSize + kDeflateChunkSize - 1) / kDeflateChunkSize);
}

size_t ChunkRoom(size_t chunkSize)
{
    return libdeflate_deflate_compress_bound(nullptr, chunkSize) + kSeamBytes;
}

// The level hint and check bits that zlib itself would write.
void WriteZlibHeader(uint8_t* out, int level)
{
    const unsigned hint = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    unsigned header = (0x78u << 8) | (hint << 6);
    header |= 31 - header % 31;
    qToBigEndian(uint16_t(header), out);
}

// The Adler-32 of two pieces joined, from the sums of each.
uint32_t CombineAdler(uint32_t first, uint32_t second, size_t secondSize)
{
    const uint64_t remainder = secondSize % kAdlerBase;
    const uint64_t a1 = first & 0xFFFF;
    const uint64_t b1 = first >> 16;
    const uint64_t a2 = second & 0xFFFF;
    const uint64_t b2 = second >> 16;
    const uint64_t a = (a1 + a2 + kAdlerBase - 1) % kAdlerBase;
    const uint64_t b = (remainder * a1 + b1 + b2 + kAdlerBase - remainder) % kAdlerBase;
    return uint32_t(a | (b << 16));
}

// Turns a complete deflate stream into one that goes on: its final block
// loses the final mark, and an empty stored block after it ends on a byte
// boundary. The new length, or 0 when the stream's blocks cannot be walked.
size_t OpenStreamEnd(uint8_t* stream, size_t size)
{
    const std::optional<DeflateFinalBlock> final = FindFinalBlock(stream, size);
    if (!final)
        return 0;
    stream[final->finalFlagBit / 8] &= uint8_t(~(1u << (final->finalFlagBit % 8)));
    // The stored block's header is three zero bits: only the padding bits
    // after the last code need to be zero, and a byte more when they are
    // fewer than three.
    const size_t endBit = final->endBit;
    if (endBit % 8 != 0)
        stream[endBit / 8] &= uint8_t((1u << (endBit % 8)) - 1);
    const size_t dataByte = (endBit + 3 + 7) / 8;
    std::fill(stream + size, stream + dataByte, uint8_t(0));
    static constexpr uint8_t kEmptyLength[4] = {0x00, 0x00, 0xFF, 0xFF};
    std::memcpy(stream + dataByte, kEmptyLength, sizeof kEmptyLength);
    return dataByte + sizeof kEmptyLength;
}

}  // namespace

size_t ChunkedDeflateBound(size_t inputSize)
{
    const size_t count = ChunkCount(inputSize);
    size_t bound = kHeaderBytes + kTrailerBytes;
    for (size_t i = 0; i < count; ++i)
        bound += ChunkRoom(std::min(kDeflateChunkSize, inputSize - std::min(inputSize, i * kDeflateChunkSize)));
    return bound;
}

size_t ChunkedDeflateInto(QByteArrayView input, uint8_t* out, size_t capacity, int level, unsigned workers)
{
    const auto* in = reinterpret_cast<const uint8_t*>(input.data());
    const size_t inputSize = size_t(input.size());
    std::vector<Chunk> chunks(ChunkCount(inputSize));
    size_t offset = kHeaderBytes;
    for (size_t i = 0; i < chunks.size(); ++i) {
        Chunk& c = chunks[i];
        c.begin = i * kDeflateChunkSize;
        c.size = std::min(kDeflateChunkSize, inputSize - c.begin);
        c.offset = offset;
        c.room = ChunkRoom(c.size);
        offset += c.room;
    }
    if (offset + kTrailerBytes > capacity)
        return 0;

    // Each chunk moves down over the unused room of those before it as soon
    // as they all lie in place, while later chunks are still being packed:
    // only the last one's move is left once the packing ends.
    std::mutex placing;
    size_t placed = 0;
    size_t length = kHeaderBytes;
    uint32_t adler = 1;
    const auto placeReady = [&] {
        const std::lock_guard guard(placing);
        for (; placed < chunks.size() && chunks[placed].packed != 0; ++placed) {
            const Chunk& c = chunks[placed];
            std::memmove(out + length, out + c.offset, c.packed);
            length += c.packed;
            adler = CombineAdler(adler, c.adler, c.size);
        }
    };

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(level));
        if (!compressor) {
            failed = true;
            return;
        }
        for (size_t i = next++; i < chunks.size() && !failed; i = next++) {
            Chunk& c = chunks[i];
            uint8_t* packed = out + c.offset;
            size_t size =
                libdeflate_deflate_compress(compressor.get(), in + c.begin, c.size, packed, c.room - kSeamBytes);
            if (size != 0 && i + 1 < chunks.size())
                size = OpenStreamEnd(packed, size);
            if (size == 0) {
                failed = true;
                return;
            }
            c.adler = libdeflate_adler32(1, in + c.begin, c.size);
            {
                const std::lock_guard guard(placing);
                c.packed = size;
            }
            placeReady();
        }
    };
    RunOnWorkers(unsigned(std::min<size_t>(std::max(workers, 1u), chunks.size())), work);
    if (failed || placed != chunks.size())
        return 0;

    WriteZlibHeader(out, level);
    qToBigEndian(adler, out + length);
    return length + kTrailerBytes;
}

}  // namespace platform
