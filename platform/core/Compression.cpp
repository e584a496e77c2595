#include "platform/core/Compression.h"

#include <algorithm>
#include <climits>
#include <zlib.h>

namespace platform {

namespace {

// zlib counts in 32-bit units; longer buffers are fed in slices of this size.
constexpr qsizetype kSlice = qsizetype(UINT_MAX);

// Deflate never packs more than 1032 output bytes into one input byte; a
// larger claim is a damaged length and must not drive an allocation.
constexpr qsizetype kMaxInflateRatio = 1032;

uInt slice(qsizetype remaining) { return uInt(std::min(remaining, kSlice)); }

}  // namespace

std::optional<QByteArray> DeflateBuffer(QByteArrayView input)
{
    z_stream zs{};
    if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK)
        return std::nullopt;

    QByteArray out(qsizetype(deflateBound(&zs, uLong(input.size()))), Qt::Uninitialized);
    auto* in = reinterpret_cast<const Bytef*>(input.data());
    auto* dst = reinterpret_cast<Bytef*>(out.data());
    qsizetype inLeft = input.size();
    qsizetype outLeft = out.size();
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_in = const_cast<Bytef*>(in);
        zs.avail_in = slice(inLeft);
        zs.next_out = dst;
        zs.avail_out = slice(outLeft);
        const uInt givenIn = zs.avail_in;
        const uInt givenOut = zs.avail_out;
        const bool last = givenIn == inLeft;
        rc = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
        in += givenIn - zs.avail_in;
        inLeft -= givenIn - zs.avail_in;
        dst += givenOut - zs.avail_out;
        outLeft -= givenOut - zs.avail_out;
    }
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    out.truncate(out.size() - outLeft);
    return out;
}

std::optional<QByteArray> InflateBuffer(QByteArrayView input, qsizetype expectedLength)
{
    if (expectedLength < 0 || expectedLength / kMaxInflateRatio > input.size())
        return std::nullopt;

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return std::nullopt;

    QByteArray out(expectedLength, Qt::Uninitialized);
    auto* in = reinterpret_cast<const Bytef*>(input.data());
    auto* dst = reinterpret_cast<Bytef*>(out.data());
    qsizetype inLeft = input.size();
    qsizetype outLeft = out.size();
    int rc = Z_OK;
    for (;;) {
        zs.next_in = const_cast<Bytef*>(in);
        zs.avail_in = slice(inLeft);
        zs.next_out = dst;
        zs.avail_out = slice(outLeft);
        const uInt givenIn = zs.avail_in;
        const uInt givenOut = zs.avail_out;
        rc = inflate(&zs, Z_NO_FLUSH);
        const uInt usedIn = givenIn - zs.avail_in;
        const uInt madeOut = givenOut - zs.avail_out;
        in += usedIn;
        inLeft -= usedIn;
        dst += madeOut;
        outLeft -= madeOut;
        if (rc != Z_OK)
            break;
        // No progress with all input seen or all room used: the stream
        // is cut short or decodes to more than expected.
        if (usedIn == 0 && madeOut == 0) {
            rc = Z_BUF_ERROR;
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || outLeft != 0)
        return std::nullopt;
    return out;
}

}  // namespace platform
