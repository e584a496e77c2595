// A Screen Capture's whole grab: GrabScreenRect of the whole root window into
// the capture buffers (picture and mask as 24-bit DIBs, ready for the
// completion), against the bare XShmGetImage call into a ready shared-memory
// image, in the same run. Run under a display of the size to measure:
//   QV_HARNESS_SCREEN=3840x2160x24 scripts/harness/with-display <dir> bench/bench_capture_grab
#include "BareShmGrab.h"
#include "bench/SizeLabel.h"
#include "capture/Capture.h"
#include "capture/CaptureMode.h"
#include "capture/CaptureState.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/XImage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BareXShmGetImage(benchmark::State& state)
{
    BareShmGrab bare;
    if (!bare.isOpen()) {
        state.SkipWithError("no display with MIT-SHM");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.grab());
    state.SetLabel(SizeLabel(bare.width(), bare.height()));
}

// The bare call followed by one plain read of the pixels on one thread. The
// server's next copy into the segment slows down as soon as anyone reads
// what it wrote, so the bare call alone is faster than any grab whose pixels
// are used; this shows how much.
void BareXShmGetImageThenRead(benchmark::State& state)
{
    BareShmGrab bare;
    if (!bare.isOpen()) {
        state.SkipWithError("no display with MIT-SHM");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare.grab());
        benchmark::DoNotOptimize(bare.readPixels());
    }
    state.SetLabel(SizeLabel(bare.width(), bare.height()));
}

void GrabScreenIntoCaptureBuffers(benchmark::State& state)
{
    const BareShmGrab probe;
    const platform::Rect screen{0, 0, probe.width(), probe.height()};
    if (screen.isEmpty()) {
        state.SkipWithError("no display");
        return;
    }
    g_nCaptureMode = CAPTURE_SCREEN;
    for (auto _ : state) {
        ResetCaptureBuffers();
        g_rcCapture = screen;
        GrabScreenRect();
        if (!g_pCaptureImage->HasDIB() || !g_pCaptureMask->HasDIB()) {
            state.SkipWithError("grab failed");
            return;
        }
        benchmark::DoNotOptimize(g_pCaptureImage->m_hDibBits.data());
    }
    state.SetLabel(SizeLabel(screen.width(), screen.height()));
}

}  // namespace

BENCHMARK(BareXShmGetImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareXShmGetImageThenRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GrabScreenIntoCaptureBuffers)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
