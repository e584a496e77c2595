/*
 * Writes pictures as WPG and WMF and lets ImageMagick read them back. WPG is checked pixel by
 * pixel through the colour table, WMF only for the size it is shown at. Both writers must also
 * refuse a picture their format cannot carry.
 */
#include "platform/imaging/MagickCodec.h"
#include "platform/imaging/MetafileWriters.h"

#include "CodecTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace platform;

namespace {

class MetafileWriters : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitializeImageLibrary(nullptr)); }
};

TEST_F(MetafileWriters, WpgHoldsEveryIndexedDepthExactly)
{
    for (int bits : {1, 4, 8}) {
        PackedDib dib = codec_test::makePicture(21, 6, bits);
        if (bits == 1) {
            // The format's readers take a 1-bit picture as black on white.
            dib.setColor(0, RGBQUAD{0, 0, 0, 0});
            dib.setColor(1, RGBQUAD{255, 255, 255, 0});
        }
        QString error;
        const auto wpg = EncodeWpg(dib, &error);
        ASSERT_TRUE(wpg) << error.toStdString();
        EXPECT_EQ(codec_test::identify(*wpg, "WPG", "%w %h"), "21 6") << bits;
        const auto frames = DecodeWithMagick(*wpg, "WPG", MagickFrames::First, &error);
        ASSERT_TRUE(frames) << bits << error.toStdString();
        const PackedDib& back = frames->front();
        for (int y = 0; y < dib.height(); ++y) {
            for (int x = 0; x < dib.width(); ++x) {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 1 gives 8 - 4 * 2 =
                // 0, the low half of the byte; at 1 bit, x = 10 gives 5 in the second byte.
                const int shift = 8 - bits * (x % perByte + 1);
                const RGBQUAD c = dib.color((dib.scanLine(y)[x / perByte] >> shift) & ((1 << bits) - 1));
                // The decoded frame has three bytes per pixel whatever depth was written, so
                // colours are compared and not indices.
                const uint8_t* p = back.scanLine(y) + 3 * x;
                ASSERT_EQ(std::make_tuple(p[0], p[1], p[2]), std::make_tuple(c.rgbBlue, c.rgbGreen, c.rgbRed))
                    << bits << " at " << x << "," << y;
            }
        }
    }
    EXPECT_FALSE(EncodeWpg(codec_test::makePicture(4, 4, 24)));
}

TEST_F(MetafileWriters, WmfShowsThePictureAtItsSize)
{
    for (int bits : {8, 24}) {
        const PackedDib dib = codec_test::makePicture(40, 30, bits);
        const auto wmf = EncodeWmf(dib);
        ASSERT_TRUE(wmf);
        EXPECT_EQ(codec_test::identify(*wmf, "WMF", "%w %h", {"-density", "96"}), "40 30") << bits;
    }
    // WMF records keep coordinates as signed 16-bit numbers, which end at 32767.
    EXPECT_FALSE(EncodeWmf(PackedDib::create(40000, 1, 24)));
}

}  // namespace
