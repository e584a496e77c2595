/*
 * Encodes generated pictures with the PNG, JPEG and ImageMagick codecs, decodes them again and
 * compares the result. Where a round trip could hide an error made the same way in both
 * directions, ImageMagick's identify or libjpeg itself gives a second opinion on the encoded
 * bytes. Other tests read files written by ImageMagick, or make sure that damaged, misnamed and
 * PostScript input is refused. The fixture sets up the image library once, before any of them
 * runs.
 */
#include "platform/imaging/EpsRenderer.h"
#include "platform/imaging/ImageContent.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/MagickCodec.h"
#include "platform/imaging/PngCodec.h"

#include "CodecTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>

#include <jpeglib.h>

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
        // The whole buffer is compared, row padding included: 23 pixels at 24 bits take 69 bytes
        // in a row of 72.
        EXPECT_EQ(back->bits, dib.bits) << c.bits;
        EXPECT_EQ(back->dpiX(), 96);
        // PNG counts bits per channel, so a 24-bit picture reports 8, while indexed ones report
        // the size of their index.
        EXPECT_EQ(codec_test::identify(*png, "PNG", "%w %h %[png:IHDR.bit-depth-orig]"),
                  QString("23 7 %1").arg(c.bits > 8 ? 8 : c.bits));
    }

    // A plain 32-bit DIB (alpha bytes all 0) is an opaque picture, not an
    // invisible one; with alpha it stays 32 bits.
    PackedDib opaque = codec_test::makePicture(5, 3, 32);
    // Every fourth byte is the alpha of one pixel; at 32 bits the rows have no padding to upset
    // the step.
    for (qsizetype i = 3; i < opaque.bits.size(); i += 4)
        opaque.bits[i] = 0;
    EXPECT_EQ(codec_test::identify(*EncodePng(opaque), "PNG", "%[channels]"), "srgb");
    PackedDib translucent = codec_test::makePicture(5, 3, 32);
    // One alpha byte other than 0 is enough to make the alpha channel count. The colours must then
    // come back exactly, also under partial alpha.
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
    // PNG has depths that a DIB lacks. Sixteen bits per channel are reduced to eight, giving 24 in
    // all, and 2-bit grey moves up to 4 bits, the next indexed depth.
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
    // The signature is right but no header chunk follows, so recognising the file is not enough to
    // decode it.
    EXPECT_FALSE(DecodePng(QByteArray("\x89PNG\r\n\x1A\n garbage", 17)));
}

TEST_F(LibraryCodecs, JpegKeepsGreyAndColourAndTheQualityMapping)
{
    PackedDib grey = codec_test::makePicture(16, 8, 8);
    // With entry i set to grey i, the indices are themselves the brightness values, and the
    // picture can be stored with a single grey channel. The pixels are not compared afterwards,
    // because JPEG is lossy.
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

    // A larger factor means stronger compression and so a lower quality. Small factors stop at 95,
    // and 255 still gives 1, the lowest quality libjpeg uses.
    EXPECT_EQ(JpegQualityFromFactor(0), 95);
    EXPECT_EQ(JpegQualityFromFactor(2), 95);
    EXPECT_EQ(JpegQualityFromFactor(255), 1);
    EXPECT_GT(JpegQualityFromFactor(50), JpegQualityFromFactor(100));
    EXPECT_FALSE(DecodeJpeg(QByteArray("\xFF\xD8\xFF\xE0 short", 10)));
}

namespace {

// libjpeg's own memory destination: the reference for the bytes.
QByteArray encodeWithLibjpegMemory(const QImage& rgb32, int quality)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // Starting from null makes libjpeg allocate the buffer and replace it as the output grows. The
    // pointer and size are final only after jpeg_finish_compress, and the buffer is then the
    // caller's to free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(rgb32.width());
    cinfo.image_height = JDIMENSION(rgb32.height());
    cinfo.input_components = 4;
    // The colour space must be set before jpeg_set_defaults, which derives the file's colour space
    // from it. Quality and density come after, since that call resets them.
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = 1;
    // The density is written into the file header, so it has to match the encoder under test or
    // the byte comparison fails.
    cinfo.X_density = cinfo.Y_density = 96;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb32.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

}  // namespace

// The encoder writes into memory of its own making; the file must be the one
// libjpeg writes, also when it outgrows the room first given.
TEST_F(LibraryCodecs, JpegBytesAreThoseOfLibjpegsMemoryDestination)
{
    struct Case {
        const char* name;
        bool noise;
        int quality;
    };
    for (const Case c : {Case{"smooth", false, 95}, Case{"noise", true, 100}}) {
        QImage picture(96, 64, QImage::Format_RGB32);
        uint32_t state = 12345;
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                // Unsigned arithmetic wraps, so the noise is the same in every run. The smooth
                // picture stays below 256 in each channel: red ends at 95 * 2 = 190 and green at
                // 63 * 3 = 189.
                state = state * 1664525u + 1013904223u;
                row[x] = c.noise ? state : 0xFF000000u | uint32_t(x * 2) << 16 | uint32_t(y * 3) << 8 | 90;
            }
        }
        JpegRows rows;
        rows.width = picture.width();
        rows.height = picture.height();
        rows.layout = JpegPixelLayout::Bgrx;
        // The callback holds the picture by reference, so the picture must live until
        // EncodeJpegRows returns.
        rows.row = [&picture](int y) { return picture.constScanLine(y); };
        QByteArray bytes;
        ASSERT_TRUE(EncodeJpegRows(rows, c.quality, &bytes)) << c.name;
        EXPECT_EQ(bytes, encodeWithLibjpegMemory(picture, c.quality)) << c.name;
        if (c.noise) {
            // Makes sure the noisy case really is large, over 96 * 64 * 3 / 4 = 4608 bytes;
            // otherwise growing the buffer would go untested.
            EXPECT_GT(bytes.size(), picture.width() * picture.height() * 3 / 4) << "outgrew the first room";
        }
    }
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
    // PseudoClass is ImageMagick's word for a picture with a colour table, so the indexed picture
    // was not turned into true colour.
    EXPECT_EQ(codec_test::identify(*gif, "GIF", "%w %h %r"), "12 9 PseudoClass sRGB");
}

TEST_F(LibraryCodecs, GifFramesComeBackInOrder)
{
    const QByteArray gif = codec_test::convert({"-size", "4x3", "xc:red", "xc:blue", "-loop", "0", "GIF:-"});
    const auto frames = DecodeWithMagick(gif, "GIF", MagickFrames::Animation);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), 2);
    // Pixels are stored blue, green, red: byte 2 is the red of the first frame and byte 0 the blue
    // of the second.
    EXPECT_EQ(frames->at(0).scanLine(0)[2], 255);  // red
    EXPECT_EQ(frames->at(1).scanLine(0)[0], 255);  // blue
}

TEST_F(LibraryCodecs, PostScriptNeverRunsInsideTheProgram)
{
    const QByteArray eps =
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 10\n"
        "1 0 0 setrgbcolor 0 0 20 10 rectfill showpage\n";
    // ImageMagick passes these formats on to a PostScript interpreter, so the decoder must refuse
    // them even when the caller names them outright.
    EXPECT_FALSE(DecodeWithMagick(eps, "EPS"));
    EXPECT_FALSE(DecodeWithMagick(eps, "PS"));
    EXPECT_FALSE(DecodeWithMagick(eps, "PDF"));

    QString error;
    const auto rendered = RenderEps(eps, &error);
    ASSERT_TRUE(rendered) << error.toStdString();
    // The bounding box is given in points, and one point becomes one pixel.
    EXPECT_EQ(rendered->width(), 20);
    EXPECT_EQ(rendered->height(), 10);
    EXPECT_EQ(rendered->scanLine(5)[2], 255);

    // Safe mode: the file system is out of reach.
    const QByteArray snoop =
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 10\n"
        "(/etc/passwd) (r) file pop showpage\n";
    // The forbidden file call must fail the whole rendering, not leave a blank page that passes
    // for a picture.
    EXPECT_FALSE(RenderEps(snoop));
}

TEST_F(LibraryCodecs, TheFormatIsNeverGuessed)
{
    // PNG bytes handed over as TGA are not read as a PNG.
    const QByteArray png = codec_test::convert({"-size", "4x4", "xc:red", "PNG:-"});
    // The caller's format decides which reader is used; if ImageMagick looked at the bytes
    // instead, the PNG signature would win.
    EXPECT_FALSE(DecodeWithMagick(png, "TGA"));
    EXPECT_FALSE(DecodeWithMagick(png, "NOSUCHFORMAT"));
}

}  // namespace
