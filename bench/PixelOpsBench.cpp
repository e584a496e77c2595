// Grey scale and negative of a 1920 x 1080 24-bit capture; bytes processed
// are the source's pixel bytes. ImageMagick's "-colorspace Gray" and
// "-negate" on the same pixels, single-threaded, for comparison.
#include "bench/CapturePicture.h"
#include "bench/MagickPicture.h"
#include "imaging/DibTones.h"

#include <Magick++.h>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Made on the first call and kept, so both libraries work on the same pixels.
const Dib& capture()
{
    static const Dib picture = MakeCapturePicture(kWidth, kHeight);
    return picture;
}

void BM_Grayscale24(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GrayscaleDib(capture()).dib);
    // A row is 1920 * 3 = 5760 bytes, already a multiple of four, so there is no padding and each
    // iteration counts 5760 * 1080 = 6,220,800 bytes.
    state.SetBytesProcessed(state.iterations() * int64_t(capture().bits().size()));
}
BENCHMARK(BM_Grayscale24)->Unit(benchmark::kMillisecond);

void BM_Invert24(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(InvertDib(capture()).dib);
    state.SetBytesProcessed(state.iterations() * int64_t(capture().bits().size()));
}
BENCHMARK(BM_Invert24)->Unit(benchmark::kMillisecond);

// The operation changes its image in place, so each iteration starts from a new copy of the
// original, made while the clock is stopped.
template <typename Operation>
void runMagick(benchmark::State& state, Operation operation)
{
    Magick::ResourceLimits::thread(1);
    const Magick::Image original = MagickPictureOf(capture());
    for (auto _ : state) {
        state.PauseTiming();
        Magick::Image image(original);
        // Copies of a Magick::Image share their pixels until one is written to. Forcing the
        // private copy here keeps that cost out of the timed operation.
        image.modifyImage();
        state.ResumeTiming();
        operation(image);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(capture().bits().size()));
}

void BM_ImageMagickGray(benchmark::State& state)
{
    runMagick(state, [](Magick::Image& image) { image.colorSpace(MagickCore::GRAYColorspace); });
}
BENCHMARK(BM_ImageMagickGray)->Unit(benchmark::kMillisecond);

void BM_ImageMagickNegate(benchmark::State& state)
{
    runMagick(state, [](Magick::Image& image) { image.negate(); });
}
BENCHMARK(BM_ImageMagickNegate)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The library has to be initialised before the benchmarks make their first image.
    Magick::InitializeMagick(*argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
