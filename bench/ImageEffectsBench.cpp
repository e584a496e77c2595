// The effect chain on a 1920 x 1080 capture, single-threaded, with every
// effect on at its default values (glare, random torn bottom edge, stroke 1,
// shadow at 315 degrees, distance 5, size 5). Bytes processed are the ARGB
// picture's bytes (width x height x 4) per run.
#include "bench/CapturePicture.h"
#include "imaging/DibArgb.h"
#include "imaging/EffectChain.h"
#include "settings/ImageEffectSettings.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void BM_DefaultEffectChain(benchmark::State& state)
{
    const Dib picture = MakeCapturePicture(kWidth, kHeight);
    ImageEffectSettings settings;
    settings.enableFX = 1;
    settings.glare.enabled = settings.tear.enabled = settings.stroke.enabled = settings.dropShadow.enabled = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Dib> argb = MakeArgbDib(picture, nullptr);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ApplyEffectChain(std::move(*argb), settings));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kWidth) * kHeight * 4);
}
BENCHMARK(BM_DefaultEffectChain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
