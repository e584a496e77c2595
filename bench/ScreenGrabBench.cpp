// The whole root window through CaptureScreenRect (grab, conversion to a
// 24-bit bottom-up DIB, new blocks) against the bare XShmGetImage call into a
// ready shared-memory image. Run under a display of the size to measure:
//   QV_HARNESS_SCREEN=3840x2160x24 scripts/harness/with-display <dir> bench/bench_screen_grab
#include "BareShmGrab.h"
#include "imaging/XImage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string sizeLabel(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// The first grab into a new segment makes the server fault in every page of
// it (hundreds of milliseconds on a large screen); both sides keep their
// segment, so both are measured warm.
BareShmGrab& bareGrab()
{
    static BareShmGrab bare;
    static const bool warm = bare.isOpen() && bare.grab();
    (void)warm;
    return bare;
}

void BareXShmGetImage(benchmark::State& state)
{
    BareShmGrab& bare = bareGrab();
    if (!bare.isOpen()) {
        state.SkipWithError("no display with MIT-SHM");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.grab());
    state.SetLabel(sizeLabel(bare.width(), bare.height()));
}

void CaptureScreenRect(benchmark::State& state)
{
    const BareShmGrab& probe = bareGrab();
    const platform::Rect screen{0, 0, probe.width(), probe.height()};
    if (screen.isEmpty() || !XImage().CaptureScreenRect(screen)) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        XImage image;
        if (!image.CaptureScreenRect(screen)) {
            state.SkipWithError("grab failed");
            return;
        }
        benchmark::DoNotOptimize(image.m_hDibBits.data());
    }
    state.SetLabel(sizeLabel(screen.width(), screen.height()));
}

}  // namespace

BENCHMARK(BareXShmGetImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CaptureScreenRect)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
