/*
 * Tests the BMP reader and writer, partly against ImageMagick as an independent judge. Pictures
 * from codec_test are written and read back, compared colour by colour with ImageMagick's reading
 * of the same file, or replaced by files built by hand for header forms and damage. The
 * ImageMagick programs must be installed, because a failed run yields empty output and fails the
 * checks.
 */
#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/DibRunLength.h"

#include "CodecTestSupport.h"
#include "platform/core/LittleEndian.h"

#include <gtest/gtest.h>

#include <QTemporaryFile>
#include <QtEndian>

#include <tuple>

using namespace platform;

namespace {

// The compression asked for and the one expected in the header are kept apart because they can
// differ: run length at 24 bits is written as BI_RGB.
struct BmpCase {
    int bitCount;
    BmpCompression compression;
    uint32_t expectedCompression;
};

class BmpRoundTrip : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpRoundTrip, KeepsPixelsDepthAndCompressionAndIdentifyAgrees)
{
    const BmpCase c = GetParam();
    // An odd width exercises row padding and a half-filled RLE4 byte.
    const PackedDib dib = codec_test::makePicture(37, 11, c.bitCount);
    const QByteArray file = EncodeBmp(dib, c.compression);

    // The info header follows the 14-byte file header.
    const auto header = BITMAPINFOHEADER::parse(QByteArrayView(file).sliced(14));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->biSize, 40u);
    EXPECT_EQ(header->biBitCount, c.bitCount);
    EXPECT_EQ(header->biCompression, c.expectedCompression);

    QString error;
    const auto back = DecodeBmp(file, &error);
    ASSERT_TRUE(back) << error.toStdString();
    // Comparing header and bits whole also covers resolution and row padding.
    EXPECT_EQ(back->header, dib.header);
    EXPECT_EQ(back->bits, dib.bits);

    const QString seen = codec_test::identify(file, "BMP", "%w %h");
    EXPECT_EQ(seen, "37 11");
}

INSTANTIATE_TEST_SUITE_P(
    Depths, BmpRoundTrip,
    testing::Values(BmpCase{1, BmpCompression::None, BI_RGB}, BmpCase{4, BmpCompression::None, BI_RGB},
                    BmpCase{8, BmpCompression::None, BI_RGB}, BmpCase{16, BmpCompression::None, BI_RGB},
                    BmpCase{24, BmpCompression::None, BI_RGB}, BmpCase{32, BmpCompression::None, BI_RGB},
                    BmpCase{4, BmpCompression::RunLength, BI_RLE4}, BmpCase{8, BmpCompression::RunLength, BI_RLE8},
                    BmpCase{24, BmpCompression::RunLength, BI_RGB}));

TEST(BmpCodec, RunLengthFilesDecodeTheSameAsImageMagickSees)
{
    for (int bits : {4, 8}) {
        // Seed 7 gives other noise than the default seed might; the picture's left half has runs
        // to compress, while the noisy right half favours literal stretches.
        const PackedDib dib = codec_test::makePicture(40, 9, bits, 7);
        const QByteArray rle = EncodeBmp(dib, BmpCompression::RunLength);
        // ImageMagick converts our RLE file to an uncompressed one; both must
        // hold the same colours at every pixel.
        QTemporaryFile source;
        ASSERT_TRUE(source.open());
        source.write(rle);
        // Another process opens the file by name, so the bytes must have left Qt's buffer.
        source.flush();
        const QByteArray plain = codec_test::convert({"BMP:" + source.fileName(), "-compress", "none", "BMP3:-"});
        const auto ours = DecodeBmp(rle);
        const auto theirs = DecodeBmp(plain);
        ASSERT_TRUE(ours && theirs) << bits;
        for (int y = 0; y < dib.height(); ++y) {
            for (int x = 0; x < dib.width(); ++x) {
                // Compares colours, not indices, because the other writer may order its palette
                // differently or choose another depth. Each picture is therefore read by its own
                // bitCount, which must be 8 or less. At 4 bits, x = 3 is in byte 1 with shift 8 -
                // 4 * 2 = 0, the low half.
                auto colourAt = [&](const PackedDib& d) {
                    const uint8_t* row = d.scanLine(y);
                    const int perByte = 8 / d.bitCount();
                    const int shift = 8 - d.bitCount() * (x % perByte + 1);
                    const RGBQUAD c = d.color((row[x / perByte] >> shift) & ((1 << d.bitCount()) - 1));
                    return std::make_tuple(c.rgbRed, c.rgbGreen, c.rgbBlue);
                };
                ASSERT_EQ(colourAt(*ours), colourAt(*theirs)) << bits << " at " << x << "," << y;
            }
        }
    }
}

TEST(BmpCodec, ReadsTopDownCoreAndMaskedFiles)
{
    // The same picture behind a core, a 40-byte and a version-5 header.
    const QByteArray png =
        codec_test::convert({"-size", "2x2", "xc:red", "-fill", "blue", "-draw", "point 0,0", "PNG24:-"});
    ASSERT_FALSE(png.isEmpty());
    for (const QString& variant : {QString("BMP2"), QString("BMP3"), QString("BMP")}) {
        QTemporaryFile source;
        ASSERT_TRUE(source.open());
        source.write(png);
        source.flush();
        const QByteArray file = codec_test::convert({"PNG:" + source.fileName(), variant + ":-"});
        const auto dib = DecodeBmp(file);
        ASSERT_TRUE(dib) << variant.toStdString();
        ASSERT_GE(dib->bitCount(), 8);
        EXPECT_EQ(dib->width(), 2);
        EXPECT_EQ(dib->height(), 2);
    }

    // 16 bits in 5-6-5 become 24 bits with the channels scaled.
    QByteArray file("BM", 2);
    // The file is 70 bytes: 14 for the file header, 40 for the info header, 12 for three masks and
    // 4 for one padded row. The pixels start at 66.
    appendLE(file, uint32_t(14 + 40 + 12 + 4));
    appendLE(file, uint32_t(0));
    appendLE(file, uint32_t(14 + 40 + 12));
    BITMAPINFOHEADER h;
    h.biWidth = 1;
    // A negative height marks rows stored from the top down.
    h.biHeight = -1;
    h.biBitCount = 16;
    h.biCompression = BI_BITFIELDS;
    h.appendTo(file);
    appendLE(file, uint32_t(0xF800));
    appendLE(file, uint32_t(0x07E0));
    appendLE(file, uint32_t(0x001F));
    appendLE(file, uint16_t(0xF81F));  // red and blue full, no green
    // Fills the 2-byte pixel row up to a multiple of 4.
    appendLE(file, uint16_t(0));
    const auto magenta = DecodeBmp(file);
    ASSERT_TRUE(magenta);
    EXPECT_EQ(magenta->bitCount(), 24);
    // The bytes are blue, green, red. Full 5-bit channels of 31 must reach 255, where a bare shift
    // would stop at 248.
    EXPECT_EQ(magenta->scanLine(0)[0], 255);
    EXPECT_EQ(magenta->scanLine(0)[1], 0);
    EXPECT_EQ(magenta->scanLine(0)[2], 255);
}

TEST(BmpCodec, RefusesDamagedFilesWithoutReadingPastThem)
{
    const QByteArray good = EncodeBmp(codec_test::makePicture(13, 5, 8), BmpCompression::RunLength);
    // Every cut into the pixel data is refused; only the closing code may
    // be missing, as other readers allow.
    for (qsizetype length = 0; length < good.size() - 2; ++length)
        EXPECT_FALSE(DecodeBmp(good.left(length))) << length;

    QByteArray huge = EncodeBmp(codec_test::makePicture(4, 4, 24));
    // Overwrites width and height, at bytes 18 and 22, with 2 to the 20th each. At 24 bits that
    // claims about 3 TiB of pixels in a file that holds 16.
    qToLittleEndian<int32_t>(1 << 20, huge.data() + 14 + 4);
    qToLittleEndian<int32_t>(1 << 20, huge.data() + 14 + 8);
    EXPECT_FALSE(DecodeBmp(huge));

    // A delta that leaves the picture, and a literal stretch past the row.
    for (const QByteArray& stream : {QByteArray("\0\2\xFF\0\0\1", 6), QByteArray("\0\5abcde\0\0\1", 10)}) {
        // The first stream moves 255 pixels right in a picture 4 wide; the second holds 5 literal
        // indices, plus a padding byte, for a row of 4. Both finish with a proper end code, so
        // only the overrun can be the reason for refusal. Their lengths are given because the data
        // contains zero bytes.
        PackedDib dib = PackedDib::create(4, 2, 8);
        EXPECT_FALSE(DecodeRle(stream, 8, dib));
    }
}

// PackDib and DecodeDib work without the 14-byte file header. Nine pixels at 4 bits end in a
// half-used byte, and the colour table is compared as well as the bits.
TEST(BmpCodec, ClipboardDibHasNoFileHeader)
{
    const PackedDib dib = codec_test::makePicture(9, 4, 4);
    const QByteArray packed = PackDib(dib);
    const auto back = DecodeDib(packed);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bits, dib.bits);
    EXPECT_EQ(back->colors(), dib.colors());
}

}  // namespace
