// Bringing a 1920 x 1080 capture down to 256 colours, as a GIF save does:
// the network quantiser in place, then the octree palette. The reference is
// ImageMagick's "-colors 256" (quantise with its default dithering) on the
// same pixels; its thread count is the benchmark argument (1 to compare
// single-threaded work, 0 for its default).
#include "bench/CapturePicture.h"
#include "bench/MagickPicture.h"
#include "imaging/NeuQuantizer.h"
#include "imaging/Quantizer.h"

#include <Magick++.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

const Dib& capture()
{
    static const Dib picture = MakeCapturePicture(kWidth, kHeight);
    return picture;
}

void BM_NeuQuantThenOctree(benchmark::State& state)
{
    const Dib& src = capture();
    std::vector<uint8_t> bits(size_t(src.bits().size()));
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(bits.data(), src.bits().data(), bits.size());
        state.ResumeTiming();
        NeuQuantizer().ReducePixels(bits.data(), kWidth, kHeight, true, 10);
        CQuantizer octree(256, 7);
        octree.BuildFromDIB(src.header().data(), bits.data());
        platform::RGBQUAD palette[256] = {};
        octree.WritePalette(palette);
        benchmark::DoNotOptimize(palette);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_NeuQuantThenOctree)->Unit(benchmark::kMillisecond);

void BM_ImageMagickColors256(benchmark::State& state)
{
    const Magick::Image original = MagickPictureOf(capture());
    if (state.range(0) > 0)
        Magick::ResourceLimits::thread(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Magick::Image image(original);
        image.modifyImage();
        state.ResumeTiming();
        image.quantizeColors(256);
        image.quantize();
        benchmark::DoNotOptimize(image.totalColors());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_ImageMagickColors256)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    Magick::InitializeMagick(*argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
