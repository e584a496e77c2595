/*
 * Feeds real files in twelve formats, plus hand-made bytes, to the two ways of recognising a
 * picture. SniffImageContent names a format from the bytes alone, while LooksLike only confirms or
 * denies a format the caller already has in mind. Each parameter becomes a small gradient made by
 * ImageMagick, cut to the length the sniffer wants, and both functions must agree with the
 * expected format as far as it can be recognised.
 */
#include "platform/imaging/ImageContent.h"

#include "CodecTestSupport.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct SniffCase {
    const char* magickOutput;
    ImageContent expected;
};

class SniffMagickFiles : public testing::TestWithParam<SniffCase> {};

// Files written by ImageMagick, not by us, so that the signatures are
// checked against another program's idea of each format.
TEST_P(SniffMagickFiles, KnowsTheFormatByItsBytes)
{
    const SniffCase c = GetParam();
    const QByteArray bytes = codec_test::convert({"-size", "8x6", "gradient:red-blue", c.magickOutput});
    ASSERT_FALSE(bytes.isEmpty()) << c.magickOutput;
    const QByteArrayView head = QByteArrayView(bytes).first(std::min(bytes.size(), kImageSniffLength));
    // These two have no signature in their first bytes, so the sniffer must answer Unknown and not
    // guess. Only LooksLike, asked about the very format, may say yes.
    if (c.expected == ImageContent::Tga || c.expected == ImageContent::Pict) {
        EXPECT_EQ(SniffImageContent(head), ImageContent::Unknown);
    } else {
        EXPECT_EQ(SniffImageContent(head), c.expected) << c.magickOutput;
    }
    EXPECT_TRUE(LooksLike(c.expected, head)) << c.magickOutput;
}

INSTANTIATE_TEST_SUITE_P(Formats, SniffMagickFiles,
                         testing::Values(SniffCase{"BMP3:-", ImageContent::Bmp}, SniffCase{"PNG:-", ImageContent::Png},
                                         SniffCase{"JPEG:-", ImageContent::Jpeg}, SniffCase{"GIF:-", ImageContent::Gif},
                                         SniffCase{"TIFF:-", ImageContent::Tiff}, SniffCase{"PSD:-", ImageContent::Psd},
                                         SniffCase{"SUN:-", ImageContent::Ras}, SniffCase{"PCX:-", ImageContent::Pcx},
                                         SniffCase{"ICO:-", ImageContent::Ico}, SniffCase{"PCD:-", ImageContent::Pcd},
                                         SniffCase{"TGA:-", ImageContent::Tga},
                                         SniffCase{"PICT:-", ImageContent::Pict}));

TEST(ImageContent, ShortAndForeignBytesAreUnknown)
{
    EXPECT_EQ(SniffImageContent({}), ImageContent::Unknown);
    EXPECT_EQ(SniffImageContent("BM"), ImageContent::Unknown);
    EXPECT_EQ(SniffImageContent("\x89PNG\r\n"), ImageContent::Unknown);
    EXPECT_EQ(SniffImageContent("hello, world, this is text"), ImageContent::Unknown);
    EXPECT_EQ(SniffImageContent("%!PS-Adobe-3.0 EPSF-3.0\n"), ImageContent::Eps);
    // Eighteen bytes are exactly a TGA header and 600 reach past the 512-byte preamble of a PICT
    // file, so length is no obstacle here: the zeros themselves must be turned down.
    EXPECT_FALSE(LooksLike(ImageContent::Tga, QByteArray(18, '\0')));
    EXPECT_FALSE(LooksLike(ImageContent::Pict, QByteArray(600, '\0')));
    // A PNG is no TGA even though its first bytes could be a TGA id length.
    EXPECT_FALSE(LooksLike(ImageContent::Tga, codec_test::convert({"-size", "4x4", "xc:red", "PNG:-"})));
}

}  // namespace
