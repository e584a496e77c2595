#include "platform/core/Compression.h"

#include "platform/core/ChunkedDeflate.h"

#include <libdeflate.h>

#include <memory>
#include <thread>

namespace platform {

namespace {

// libdeflate writes the same zlib streams as zlib, a few times faster and
// somewhat smaller. On a screen's pixels, level 4 takes a fifth less time
// than zlib's default of 6 for at most 3% more bytes (often none), and large
// inputs are packed in chunks on every core.
constexpr int kDefaultLevel = 4;

// Deflate never packs more than 1032 output bytes into one input byte; a
// larger claim is a damaged length and must not drive an allocation.
constexpr qsizetype kMaxInflateRatio = 1032;

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

}  // namespace

size_t DeflateBound(size_t inputSize)
{
    return ChunkedDeflateBound(inputSize);
}

size_t DeflateInto(QByteArrayView input, uint8_t* out, size_t capacity)
{
    return ChunkedDeflateInto(input, out, capacity, kDefaultLevel, std::thread::hardware_concurrency());
}

std::optional<QByteArray> DeflateBuffer(QByteArrayView input)
{
    const size_t bound = DeflateBound(size_t(input.size()));
    QByteArray out(qsizetype(bound), Qt::Uninitialized);
    const size_t written = DeflateInto(input, reinterpret_cast<uint8_t*>(out.data()), bound);
    if (written == 0)
        return std::nullopt;
    out.truncate(qsizetype(written));
    return out;
}

std::optional<QByteArray> InflateBuffer(QByteArrayView input, qsizetype expectedLength)
{
    if (expectedLength < 0 || expectedLength / kMaxInflateRatio > input.size())
        return std::nullopt;
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor)
        return std::nullopt;
    QByteArray out(expectedLength, Qt::Uninitialized);
    // Without a place for the actual length, only a stream that fills the
    // output exactly succeeds; what follows the stream's checksum is ignored.
    const libdeflate_result result = libdeflate_zlib_decompress(decompressor.get(), input.data(), size_t(input.size()),
                                                                out.data(), size_t(expectedLength), nullptr);
    if (result != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    return out;
}

}  // namespace platform
