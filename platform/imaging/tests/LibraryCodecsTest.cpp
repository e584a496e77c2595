#include "platform/imaging/EpsRenderer.h"
#include "platform/imaging/ImageContent.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/MagickCodec.h"
#include "platform/imaging/PngCodec.h"

#include "CodecTestSupport.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class LibraryCodecs : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(InitializeImageLibrary(nullptr, &error)) << error.toStdString();
    }
};

TEST_F(LibraryCodecs, PngKeepsIndexedDepthsAndAlpha)
{
    struct Case {
        int bits;
        const char* identifyType;
    };
    for (const Case c : {Case{1, "Palette"}, Case{4, "Palette"}, Case{8, "Palette"}, Case{24, "TrueColor"}}) {
        const PackedDib dib = codec_test::makePicture(23, 7, c.bits);
        const auto png = EncodePng(dib);
        ASSERT_TRUE(png) << c.bits;
        const auto back = DecodePng(*png);
        ASSERT_TRUE(back) << c.bits;
        EXPECT_EQ(back->bitCount(), c.bits);
        EXPECT_EQ(back->bits, dib.bits) << c.bits;
        EXPECT_EQ(back->dpiX(), 96);
        EXPECT_EQ(codec_test::identify(*png, "PNG", "%w %h %[png:IHDR.bit-depth-orig]"),
                  QString("23 7 %1").arg(c.bits > 8 ? 8 : c.bits));
    }

    // A plain 32-bit DIB (alpha bytes all 0) is an opaque picture, not an
    // invisible one; with alpha it stays 32 bits.
    PackedDib opaque = codec_test::makePicture(5, 3, 32);
    for (qsizetype i = 3; i < opaque.bits.size(); i += 4)
        opaque.bits[i] = 0;
    EXPECT_EQ(codec_test::identify(*EncodePng(opaque), "PNG", "%[channels]"), "srgb");
    PackedDib translucent = codec_test::makePicture(5, 3, 32);
    translucent.bits[3] = char(0x40);
    const auto back = DecodePng(*EncodePng(translucent));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bitCount(), 32);
    EXPECT_EQ(back->bits, translucent.bits);
}

TEST_F(LibraryCodecs, PngReadsOtherWritersDepths)
{
    struct Case {
        QStringList args;
        int bits;
    };
    const QList<Case> cases = {
        {{"-size", "6x4", "gradient:black-white", "-depth", "16", "PNG48:-"}, 24},
        {{"-size", "6x4", "gradient:black-white", "-colorspace", "gray", "-depth", "2", "PNG:-"}, 4},
        {{"-size", "6x4", "xc:red", "-alpha", "set", "-channel", "A", "-evaluate", "set", "50%", "PNG32:-"}, 32},
        {{"-size", "6x4", "gradient:black-white", "-colorspace", "gray", "PNG8:-"}, 8},
    };
    for (const Case& c : cases) {
        const QByteArray file = codec_test::convert(c.args);
        QString error;
        const auto dib = DecodePng(file, &error);
        ASSERT_TRUE(dib) << c.args.join(' ').toStdString() << error.toStdString();
        EXPECT_EQ(dib->bitCount(), c.bits) << c.args.join(' ').toStdString();
        EXPECT_EQ(dib->width(), 6);
    }
    EXPECT_FALSE(DecodePng(QByteArray("\x89PNG\r\n\x1A\n garbage", 17)));
}

TEST_F(LibraryCodecs, JpegKeepsGreyAndColourAndTheQualityMapping)
{
    PackedDib grey = codec_test::makePicture(16, 8, 8);
    for (int i = 0; i < 256; ++i)
        grey.setColor(i, RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0});
    const auto greyJpeg = EncodeJpeg(grey, JpegQualityFromFactor(2));
    ASSERT_TRUE(greyJpeg);
    EXPECT_EQ(codec_test::identify(*greyJpeg, "JPEG", "%w %h %[colorspace] %x"), "16 8 Gray 96");
    const auto greyBack = DecodeJpeg(*greyJpeg);
    ASSERT_TRUE(greyBack);
    EXPECT_EQ(greyBack->bitCount(), 8);
    EXPECT_TRUE(IsGreyRamp(*greyBack));

    for (int bits : {4, 16, 24, 32}) {
        const auto jpeg = EncodeJpeg(codec_test::makePicture(16, 8, bits), 90);
        ASSERT_TRUE(jpeg) << bits;
        EXPECT_EQ(codec_test::identify(*jpeg, "JPEG", "%w %h %[colorspace]"), "16 8 sRGB");
        const auto back = DecodeJpeg(*jpeg);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->bitCount(), 24);
    }

    EXPECT_EQ(JpegQualityFromFactor(0), 95);
    EXPECT_EQ(JpegQualityFromFactor(2), 95);
    EXPECT_EQ(JpegQualityFromFactor(255), 1);
    EXPECT_GT(JpegQualityFromFactor(50), JpegQualityFromFactor(100));
    EXPECT_FALSE(DecodeJpeg(QByteArray("\xFF\xD8\xFF\xE0 short", 10)));
}

TEST_F(LibraryCodecs, MagickFormatsRoundTripTheirPixels)
{
    const PackedDib truecolour = codec_test::makePicture(12, 9, 24);
    for (const char* format : {"PCX", "PSD", "SUN", "TGA", "TIFF", "PICT"}) {
        QString error;
        const auto bytes = EncodeWithMagick(truecolour, format, &error);
        ASSERT_TRUE(bytes) << format << error.toStdString();
        EXPECT_EQ(codec_test::identify(*bytes, format, "%w %h"), "12 9") << format;
        const auto frames = DecodeWithMagick(*bytes, format, MagickFrames::First, &error);
        ASSERT_TRUE(frames) << format << error.toStdString();
        ASSERT_EQ(frames->size(), 1);
        EXPECT_EQ(frames->front().bits, truecolour.bits) << format;
    }

    const PackedDib indexed = codec_test::makePicture(12, 9, 8);
    const auto gif = EncodeWithMagick(indexed, "GIF");
    ASSERT_TRUE(gif);
    EXPECT_EQ(codec_test::identify(*gif, "GIF", "%w %h %r"), "12 9 PseudoClass sRGB");
}

TEST_F(LibraryCodecs, GifFramesComeBackInOrder)
{
    const QByteArray gif = codec_test::convert({"-size", "4x3", "xc:red", "xc:blue", "-loop", "0", "GIF:-"});
    const auto frames = DecodeWithMagick(gif, "GIF", MagickFrames::Animation);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), 2);
    EXPECT_EQ(frames->at(0).scanLine(0)[2], 255);  // red
    EXPECT_EQ(frames->at(1).scanLine(0)[0], 255);  // blue
}

TEST_F(LibraryCodecs, PostScriptNeverRunsInsideTheProgram)
{
    const QByteArray eps =
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 10\n"
        "1 0 0 setrgbcolor 0 0 20 10 rectfill showpage\n";
    EXPECT_FALSE(DecodeWithMagick(eps, "EPS"));
    EXPECT_FALSE(DecodeWithMagick(eps, "PS"));
    EXPECT_FALSE(DecodeWithMagick(eps, "PDF"));

    QString error;
    const auto rendered = RenderEps(eps, &error);
    ASSERT_TRUE(rendered) << error.toStdString();
    EXPECT_EQ(rendered->width(), 20);
    EXPECT_EQ(rendered->height(), 10);
    EXPECT_EQ(rendered->scanLine(5)[2], 255);

    // Safe mode: the file system is out of reach.
    const QByteArray snoop =
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 10\n"
        "(/etc/passwd) (r) file pop showpage\n";
    EXPECT_FALSE(RenderEps(snoop));
}

TEST_F(LibraryCodecs, TheFormatIsNeverGuessed)
{
    // PNG bytes handed over as TGA are not read as a PNG.
    const QByteArray png = codec_test::convert({"-size", "4x4", "xc:red", "PNG:-"});
    EXPECT_FALSE(DecodeWithMagick(png, "TGA"));
    EXPECT_FALSE(DecodeWithMagick(png, "NOSUCHFORMAT"));
}

}  // namespace
