/*
 * Checks that AlphaPNGFile accepts, among the forms tried, only 8-bit RGBA and delivers straight
 * ARGB pixels. WritePng makes two-pixel fixtures in the test's own temporary directory. The tests
 * open them, expect a std::runtime_error for other forms and broken files, and compare exact pixel
 * values, also after premultiplying and after copying into a CAlphaImage.
 */
#include "annotation/AlphaImage.h"
#include "annotation/AlphaPNGFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// Writes a 2 x 1 PNG of the given form with libpng; every sample byte is
// taken from the pattern.
void WritePng(const QString& path, int bitDepth, int colourType, const std::vector<uint8_t>& row)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point with a non-zero result, so the write
    // struct and the file are released here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        FAIL() << "libpng could not write the fixture";
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, 2, 1, bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Row bytes of the palette form are indices into this table: 0 is red, 1 is blue.
    png_color palette[2] = {{255, 0, 0}, {0, 0, 255}};
    // For this colour type libpng needs the palette set before png_write_info.
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette, 2);
    png_write_info(png, info);
    std::vector<uint8_t> copy = row;
    png_write_row(png, copy.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

class AlphaPNGFileTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(name); }
    // Created anew for each test and removed with its files, so tests cannot see one another's
    // fixtures.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(AlphaPNGFileTest, OnlyEightBitRgbaIsAccepted)
{
    struct Case {
        const char* name;
        int depth;
        int type;
        // The length is 2 pixels x channels x bytes per sample: 2 x 4 x 1 = 8 for rgba8, 2 x 4 x 2
        // = 16 for rgba16, 2 x 3 x 1 = 6 for rgb8.
        std::vector<uint8_t> row;
        bool accepted;
    } const cases[] = {
        {"rgba8.png", 8, PNG_COLOR_TYPE_RGB_ALPHA, {200, 100, 50, 128, 1, 2, 3, 255}, true},
        {"rgba16.png", 16, PNG_COLOR_TYPE_RGB_ALPHA, std::vector<uint8_t>(16, 7), false},
        {"rgb8.png", 8, PNG_COLOR_TYPE_RGB, std::vector<uint8_t>(6, 7), false},
        {"palette.png", 8, PNG_COLOR_TYPE_PALETTE, {0, 1}, false},
        {"grey.png", 8, PNG_COLOR_TYPE_GRAY, {0, 255}, false},
        {"greyalpha.png", 8, PNG_COLOR_TYPE_GRAY_ALPHA, {0, 255, 9, 9}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WritePng(Path(c.name), c.depth, c.type, c.row);
        if (!c.accepted) {
            EXPECT_THROW(AlphaPNGFile{Path(c.name)}, std::runtime_error);
            continue;
        }
        AlphaPNGFile png(Path(c.name));
        EXPECT_EQ(png.Width(), 2u);
        EXPECT_EQ(png.Height(), 1u);
        EXPECT_EQ(png.ByteSize(), 8u);
        // Blue, green, red, alpha in memory: straight ARGB values.
        EXPECT_EQ(png.Pixels()[0], 0x80C86432u);
        // The row's 1, 2, 3, 255 become FF 01 02 03, just as 200, 100, 50, 128 became 80 C8 64 32
        // for the first pixel.
        EXPECT_EQ(png.Pixels()[1], 0xFF010203u);
    }
}

TEST_F(AlphaPNGFileTest, FilesThatAreNotWholePngsThrow)
{
    WritePng(Path("good.png"), 8, PNG_COLOR_TYPE_RGB_ALPHA, {1, 2, 3, 4, 5, 6, 7, 8});
    QFile good(Path("good.png"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    // A PNG's closing IEND chunk takes 12 bytes, so losing 20 also cuts 8 from the image data
    // chunk before it.
    for (const auto& [name, content] :
         {std::pair{"cut.png", bytes.left(bytes.size() - 20)},
          std::pair{"text.png", QByteArray("not a picture at all")}, std::pair{"empty.png", QByteArray()}}) {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        EXPECT_THROW(AlphaPNGFile{Path(name)}, std::runtime_error) << name;
    }
    EXPECT_THROW(AlphaPNGFile{Path("missing.png")}, std::runtime_error);
}

TEST_F(AlphaPNGFileTest, PremultipliedBitmapAndPixelCopies)
{
    WritePng(Path("p.png"), 8, PNG_COLOR_TYPE_RGB_ALPHA, {200, 100, 50, 128, 255, 255, 255, 0});
    AlphaPNGFile png(Path("p.png"));
    const QImage premultiplied = png.CreatePremultipliedBitmap();
    ASSERT_EQ(premultiplied.format(), QImage::Format_ARGB32_Premultiplied);
    // 200 x 128 / 255 = 100, 100 x 128 / 255 = 50, 50 x 128 / 255 = 25.
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(premultiplied.constBits())[0], 0x80643219u);
    // Alpha 0 wipes the colour: 255 x 0 / 255 = 0 in each channel.
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(premultiplied.constBits())[1], 0u);

    uint32_t copy[2] = {};
    png.CopyPixels(copy);
    EXPECT_EQ(copy[0], 0x80C86432u);
    // The straight copy keeps the white of the fully transparent pixel, which premultiplying
    // loses.
    EXPECT_EQ(copy[1], 0x00FFFFFFu);

    CAlphaImage layer;
    ASSERT_EQ(layer.CreateFromPng(png), 1);
    // Red is still 200 here; premultiplied it would be 100.
    EXPECT_EQ(layer.GetImage().pixel(0, 0), 0x80C86432u);
    EXPECT_EQ(layer.GetWidth(), 2);
}
