// Saving a 1920x1080 capture as PNG and as JPEG: our whole save path
// (XImage::WriteFile: depth rule, DIB, encoder, safe write) against the bare
// libpng / libjpeg-turbo call on the same pixels, and against ImageMagick's
// writer, in the same run.
#include "common/ImageFormats.h"
#include "imaging/XImage.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/MagickCodec.h"
#include "platform/imaging/PngCodec.h"

#include <Magick++.h>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A screen-like picture: flat window areas, a gradient title bar and rows
// of small "text" marks, bottom-up BGR rows as a capture leaves them.
std::unique_ptr<XImage> makeCapture()
{
    auto image = std::make_unique<XImage>();
    platform::LibraryBitmap bitmap(kWidth, kHeight, 24);
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = bitmap.scanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            uint8_t b = 240, g = 240, r = 240;
            // The branches are tried in order, so a text mark wins over the right-hand area. Text
            // bands are 18 rows high and alternate with empty ones, and one 7-pixel column in nine
            // stays blank. For x 8, y 36: band 2 is even, column 1 isn't blank, and (248 + 612) %
            // 11 = 2 is below 4, so the pixel is a mark of grey 20 + 288 % 40 = 28.
            if (y < 30) {
                b = uint8_t(120 + x * 100 / kWidth);
                g = 80;
                r = 40;
            } else if ((y / 18) % 2 == 0 && (x / 7) % 9 != 0 && ((x * 31 + y * 17) % 11) < 4) {
                b = g = r = uint8_t(20 + (x * y) % 40);
            } else if (x > 1500) {
                b = 200;
                g = 180;
                r = uint8_t(150 + y % 50);
            }
            row[3 * x] = b;
            row[3 * x + 1] = g;
            row[3 * x + 2] = r;
        }
    }
    // The bitmap moves into the image first, so UpdateInfo has it to work on; resolution and file
    // type are set afterwards and so stand whatever that call does.
    image->m_pBitmap = std::make_unique<platform::LibraryBitmap>(std::move(bitmap));
    image->UpdateInfo();
    image->m_nXResolution = image->m_nYResolution = 96;
    image->m_nFileType = 254;
    return image;
}

struct Fixture {
    Fixture()
    {
        // Comes before any image is made. The ImageMagick benchmarks fetch the fixture before
        // creating their own image, so they rely on this call as well.
        platform::InitializeImageLibrary(nullptr);
        image = makeCapture();
        // Top-down RGB rows for the bare calls, made once outside the timing.
        rgb.resize(size_t(kWidth) * kHeight * 3);
        // Row y stays row y; only blue and red change places. The target rows are packed at 1920 x
        // 3 = 5760 bytes, the step used by the bare writers.
        for (int y = 0; y < kHeight; ++y) {
            const uint8_t* src = image->m_pBitmap->constScanLine(y);
            uint8_t* dst = rgb.data() + size_t(y) * kWidth * 3;
            for (int x = 0; x < kWidth; ++x) {
                dst[3 * x] = src[3 * x + 2];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x];
            }
        }
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    std::unique_ptr<XImage> image;
    std::vector<uint8_t> rgb;
};

Fixture& fixture()
{
    // Built by whichever benchmark runs first, ahead of its timed loop.
    static Fixture f;
    return f;
}

void BM_SavePng_XImage(benchmark::State& state)
{
    Fixture& f = fixture();
    // Each round writes over the same name, so after the first one the save replaces an existing
    // file. The JPEG counterpart differs only in the name it passes.
    for (auto _ : state)
        benchmark::DoNotOptimize(f.image->WriteFile(f.path("ours.png")));
}

void BM_SavePng_BareLibpng(benchmark::State& state)
{
    Fixture& f = fixture();
    const QByteArray target = f.path("bare.png").toLocal8Bit();
    for (auto _ : state) {
        // Opening and closing the file are part of the round, since the library's save includes
        // its file work too.
        FILE* out = std::fopen(target.constData(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, out);
        // Uses the codec's own level constant, so the comparison doesn't drift if that level
        // changes. It must be set before the first data is written.
        png_set_compression_level(png, platform::kPngCompressionLevel);
        png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < kHeight; ++y)
            png_write_row(png, f.rgb.data() + size_t(y) * kWidth * 3);
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
    }
}

void BM_SavePng_ImageMagick(benchmark::State& state)
{
    Fixture& f = fixture();
    // The pixels are imported once, outside the loop, so the rounds time encoding and writing
    // only.
    Magick::Image image(kWidth, kHeight, "RGB", Magick::CharPixel, f.rgb.data());
    image.magick("PNG");
    // The prefix fixes the format for ImageMagick independently of the file's extension.
    const std::string target = ("PNG:" + f.path("magick.png")).toStdString();
    for (auto _ : state)
        image.write(target);
}

void BM_SaveJpeg_XImage(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.image->WriteFile(f.path("ours.jpg")));
}

void BM_SaveJpeg_BareLibjpeg(benchmark::State& state)
{
    Fixture& f = fixture();
    const QByteArray target = f.path("bare.jpg").toLocal8Bit();
    // Factor 2 is converted by the codec's own function here and in the ImageMagick benchmark, so
    // both encode at one quality.
    const int quality = platform::JpegQualityFromFactor(2);
    for (auto _ : state) {
        FILE* out = std::fopen(target.constData(), "wb");
        jpeg_compress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_compress(&cinfo);
        jpeg_stdio_dest(&cinfo, out);
        cinfo.image_width = kWidth;
        cinfo.image_height = kHeight;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // The defaults depend on the input colour space, so that is set first; they also reset the
        // quantization tables, so the quality has to follow.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, quality, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW row = f.rgb.data() + size_t(cinfo.next_scanline) * kWidth * 3;
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        // Writes out what the encoder still holds, so it must precede fclose.
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::fclose(out);
    }
}

void BM_SaveJpeg_ImageMagick(benchmark::State& state)
{
    Fixture& f = fixture();
    Magick::Image image(kWidth, kHeight, "RGB", Magick::CharPixel, f.rgb.data());
    image.magick("JPEG");
    image.quality(size_t(platform::JpegQualityFromFactor(2)));
    const std::string target = ("JPEG:" + f.path("magick.jpg")).toStdString();
    for (auto _ : state)
        image.write(target);
}

// By default the benchmarks run in this order, which puts the three writers of a format next to
// each other.
BENCHMARK(BM_SavePng_XImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePng_BareLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePng_ImageMagick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJpeg_XImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJpeg_BareLibjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJpeg_ImageMagick)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
