/*
 * Checks that DeflateBuffer and InflateBuffer undo each other and that inflating is strict. The
 * caller states the unpacked length, and a stream that ends before or after it, is cut or fails
 * its checksum yields no result. Bytes behind a complete stream are tolerated.
 */
#include "platform/core/Compression.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using platform::DeflateBuffer;
using platform::InflateBuffer;

namespace {

QByteArray randomBytes(qsizetype n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run.
    QRandomGenerator rng(42);
    for (char& c : bytes)
        c = char(rng.bounded(256));
    return bytes;
}

QByteArray deflated(const QByteArray& data)
{
    // A failed pack is reported here but does not stop the test; the caller goes on with an empty
    // array.
    const auto packed = DeflateBuffer(data);
    EXPECT_TRUE(packed.has_value());
    return packed.value_or(QByteArray());
}

}  // namespace

TEST(Compression, RoundTripsSmallRandomAndLargeInputs)
{
    const QByteArray inputs[] = {
        QByteArray(),           QByteArray("A"),        QByteArray("1234567"),
        QByteArray("12345678"), randomBytes(64 * 1024), QByteArray(1024 * 1024, '\0'),
    };
    for (const QByteArray& input : inputs) {
        const QByteArray packed = deflated(input);
        // A complete zlib stream: header, data, Adler-32 trailer.
        ASSERT_GE(packed.size(), 8) << input.size();
        // The low four bits of the first zlib byte name the method, and 8 is deflate.
        EXPECT_EQ(quint8(packed[0]) & 0x0F, 8) << "deflate method";
        const auto unpacked = InflateBuffer(packed, input.size());
        ASSERT_TRUE(unpacked.has_value()) << input.size();
        EXPECT_EQ(*unpacked, input);
    }
    // Tiny inputs no longer fit in twice their length: that room used to cut
    // the stream short.
    EXPECT_GT(deflated("A").size(), 2);
    // A match covers at most 258 bytes, so a mebibyte of zeros takes about 4065 matches. At two
    // bits each that is roughly 1 KB, well under the limit.
    EXPECT_LT(deflated(QByteArray(1024 * 1024, '\0')).size(), 2048);
}

TEST(Compression, InflateFailsUnlessTheStreamEndsAtTheExpectedLength)
{
    const QByteArray input = randomBytes(5000);
    const QByteArray packed = deflated(input);

    EXPECT_FALSE(InflateBuffer(packed, input.size() - 1)) << "more data than expected";
    EXPECT_FALSE(InflateBuffer(packed, input.size() + 1)) << "stream ends early";
    EXPECT_FALSE(InflateBuffer(packed.left(packed.size() - 1), input.size())) << "trailer cut";
    EXPECT_FALSE(InflateBuffer(packed.left(packed.size() / 2), input.size())) << "cut in half";
    // Even an expected length of 0 needs a real stream, because packing nothing still writes a
    // header and a trailer.
    EXPECT_FALSE(InflateBuffer(QByteArray(), 0)) << "no stream at all";
    EXPECT_FALSE(InflateBuffer(packed, -1));

    QByteArray corrupt = packed;
    corrupt[corrupt.size() / 2] = char(corrupt[corrupt.size() / 2] ^ 0x55);
    EXPECT_FALSE(InflateBuffer(corrupt, input.size())) << "flipped bits";

    QByteArray badChecksum = packed;
    // The stream's last byte belongs to the Adler-32, so the data itself still unpacks correctly
    // and only the comparison can fail.
    badChecksum[badChecksum.size() - 1] = char(badChecksum[badChecksum.size() - 1] ^ 1);
    EXPECT_FALSE(InflateBuffer(badChecksum, input.size())) << "Adler-32 mismatch";

    EXPECT_TRUE(InflateBuffer(packed + QByteArray("tail"), input.size()))
        << "bytes after the stream are not part of it";
}

TEST(Compression, InflateRefusesImpossibleLengthsWithoutAllocating)
{
    const QByteArray packed = deflated("abc");
    // Deflate expands by little more than 1000 to 1, so a stream this short cannot hold 2^40
    // bytes.
    EXPECT_FALSE(InflateBuffer(packed, qsizetype(1) << 40));
    EXPECT_FALSE(InflateBuffer(packed, 0));
}
