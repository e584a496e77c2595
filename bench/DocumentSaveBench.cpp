/*
 * Times saving and reopening a one-picture editor document, with a libpng write of the same pixels
 * as the yardstick. One generated 3840 x 2160 picture is shared by the three benchmarks, so the
 * setup cost falls outside the timed loops. The annotation classes are registered before a
 * document is created, and each benchmark writes into its own temporary folder.
 */
#include "annotation/AnnotationClasses.h"
#include "annotation/ImgEditDoc.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <vector>

// Saving and opening a document holding one picture, against writing the
// same pixels as a PNG with libpng: a document save should cost no more.
namespace {

// Red rises with x, green with y, and blue is a fine pattern that gives the encoders detail. At
// 3840 x 2160, x 1920 and y 1080 give red 127, green 127 and blue 56, so 0xFF7F7F38.
std::vector<uint32_t> photoLike(int w, int h)
{
    std::vector<uint32_t> p(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[size_t(y) * size_t(w) + size_t(x)] =
                0xFF000000u | uint32_t(((x * 255 / w) << 16) | ((y * 255 / h) << 8) | ((x ^ y) & 0x3F));
    return p;
}

struct Picture {
    int w;
    int h;
    std::vector<uint32_t> pixels;
};

const Picture& picture(int w, int h)
{
    // Built on the first call and kept: the first size holds, and the callers here pass the same
    // one.
    static Picture p{w, h, photoLike(w, h)};
    return p;
}

void writePng(const Picture& p, const QString& path)
{
    FILE* f = fopen(path.toLocal8Bit().constData(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(p.w), png_uint_32(p.h), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The 32-bit pixels lie in memory as blue, green, red, alpha; without this call red and blue
    // would be swapped.
    png_set_bgr(png);
    png_write_info(png, info);
    for (int y = 0; y < p.h; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(p.pixels.data() + size_t(y) * size_t(p.w)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    fclose(f);
}

void BM_DocumentSave(benchmark::State& state)
{
    RegisterAnnotationClasses();
    const Picture& p = picture(3840, 2160);
    QTemporaryDir dir;
    CImgEditDoc doc;
    doc.NewFromPixels(p.pixels.data(), p.w, p.h, "Shot", 96);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.OnSaveDocument(dir.filePath("shot.qvd")));
}

void BM_DocumentOpen(benchmark::State& state)
{
    RegisterAnnotationClasses();
    const Picture& p = picture(3840, 2160);
    QTemporaryDir dir;
    CImgEditDoc doc;
    doc.NewFromPixels(p.pixels.data(), p.w, p.h, "Shot", 96);
    doc.OnSaveDocument(dir.filePath("shot.qvd"));
    for (auto _ : state) {
        // A new document per round, so nothing read earlier is reused; its construction and
        // destruction are timed too.
        CImgEditDoc reread;
        benchmark::DoNotOptimize(reread.OpenQvdFile(dir.filePath("shot.qvd"), true));
    }
}

void BM_LibpngWrite(benchmark::State& state)
{
    const Picture& p = picture(3840, 2160);
    QTemporaryDir dir;
    for (auto _ : state)
        writePng(p, dir.filePath("shot.png"));
}

}  // namespace

BENCHMARK(BM_DocumentSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpngWrite)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
