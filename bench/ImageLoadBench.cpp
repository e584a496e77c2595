// Opening a 3840x2160 picture as JPEG and as PNG: our whole load path
// (XImage::LoadFile: the file read, the decoder, the library bitmap) against
// the bare libjpeg-turbo / libpng decode of the same file into a buffer made
// once, in the same run. Both sides read the file each round.
#include "CapturePicture.h"
#include "imaging/XImage.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PngCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

// Encodes one picture into both formats once, so the library and bare benchmarks decode identical
// files. The folder is a member and therefore lives as long as the paths that point into it.
struct Fixture {
    Fixture()
    {
        const Dib picture = MakeCapturePicture(kWidth, kHeight);
        platform::PackedDib dib = platform::PackedDib::create(kWidth, kHeight, 24);
        // One copy takes the whole picture, so its rows must lie in one block from row 0 with the
        // same 24-bit layout as the target. A row is 3840 x 3 = 11520 bytes, a multiple of four,
        // so no padding comes between rows.
        std::memcpy(dib.bits.data(), picture.row(0), size_t(dib.bits.size()));
        jpegPath = dir.filePath(QStringLiteral("picture.jpg"));
        pngPath = dir.filePath(QStringLiteral("picture.png"));
        write(jpegPath, platform::EncodeJpeg(dib, platform::JpegQualityFromFactor(2)).value_or(QByteArray()));
        write(pngPath, platform::EncodePng(dib).value_or(QByteArray()));
        // Shared target of both bare decoders, allocated here so that their loops don't pay for
        // it.
        pixels.resize(size_t(kWidth) * kHeight * 3);
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString jpegPath;
    QString pngPath;
    std::vector<uint8_t> pixels;
};

Fixture& fixture()
{
    // Made on first use; the benchmarks ask for it before their loops, so the encoding is never
    // timed.
    static Fixture f;
    return f;
}

void loadWithXImage(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        // A new image each round means that its bitmap's allocation and release count in the time,
        // unlike the bare decoders' reused buffer.
        XImage image;
        if (!image.LoadFile(path, 0, false)) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(image.m_pBitmap->constBits());
    }
}

void LoadJpeg_XImage(benchmark::State& state)
{
    loadWithXImage(state, fixture().jpegPath);
}

void LoadPng_XImage(benchmark::State& state)
{
    loadWithXImage(state, fixture().pngPath);
}

void LoadJpeg_BareLibjpeg(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // libjpeg reads straight from these bytes without copying them, so the array must outlive
        // the decompression.
        const QByteArray file = Fixture::read(f.jpegPath);
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr err;
        // The error manager has to be in place before the create call, which already reports
        // failures through it.
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(file.constData()), (unsigned long)file.size());
        jpeg_read_header(&cinfo, TRUE);
        // Reading the header sets a default output colour space, so the choice of BGR comes after
        // it and before the start of decompression. BGR is a libjpeg-turbo extension and spares a
        // separate swap pass.
        cinfo.out_color_space = JCS_EXT_BGR;
        jpeg_start_decompress(&cinfo);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = f.pixels.data() + size_t(kWidth) * 3 * cinfo.output_scanline;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(f.pixels.data());
    }
}

void LoadPng_BareLibpng(benchmark::State& state)
{
    Fixture& f = fixture();
    // libpng takes a table of row addresses. They point into the fixture's buffer, which isn't
    // resized afterwards, so one table serves all rounds. Three bytes per pixel fit because the
    // file was encoded from a 24-bit picture.
    std::vector<png_bytep> rows(kHeight);
    for (int y = 0; y < kHeight; ++y)
        rows[size_t(y)] = f.pixels.data() + size_t(kWidth) * 3 * size_t(y);
    for (auto _ : state) {
        const QByteArray file = Fixture::read(f.pngPath);
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // Stands in for a file handle: libpng asks for the data in pieces, and the position must
        // survive from one callback to the next.
        struct Source {
            const QByteArray* bytes;
            qsizetype at;
        } source{&file, 0};
        png_set_read_fn(png, &source, [](png_structp p, png_bytep out, size_t length) {
            auto* s = static_cast<Source*>(png_get_io_ptr(p));
            std::memcpy(out, s->bytes->constData() + s->at, length);
            s->at += qsizetype(length);
        });
        png_read_info(png, info);
        // Transformations must be requested before png_read_update_info, which applies them to the
        // row layout used by png_read_image.
        png_set_bgr(png);
        png_read_update_info(png, info);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(f.pixels.data());
    }
}

}  // namespace

BENCHMARK(LoadJpeg_XImage)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadJpeg_BareLibjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPng_XImage)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPng_BareLibpng)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
