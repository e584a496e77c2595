// The whole root window through CaptureScreenRect (grab, conversion to a
// 24-bit bottom-up DIB, new blocks) against the bare XShmGetImage call into a
// ready shared-memory image; and the conversion alone by each row packer this
// processor runs, which is what the grab costs beyond the server's copy. Run
// under a display of the size to measure:
//   QV_HARNESS_SCREEN=3840x2160x24 scripts/harness/with-display <dir> bench/bench_screen_grab
#include "BareShmGrab.h"
#include "bench/SizeLabel.h"
#include "imaging/XImage.h"
#include "platform/imaging/MemoryBlock.h"
#include "platform/x11/BgrxRowPacking.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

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
    state.SetLabel(SizeLabel(bare.width(), bare.height()));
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
    state.SetLabel(SizeLabel(screen.width(), screen.height()));
}

// A screen's worth of grabbed pixels into a DIB block kept between rounds, as
// the grab's spare block is.
void PackScreenRows(benchmark::State& state, platform::BgrxRowPacker pack)
{
    const BareShmGrab& probe = bareGrab();
    const int width = probe.width();
    const int height = probe.height();
    if (width <= 0 || height <= 0) {
        state.SkipWithError("no display");
        return;
    }
    std::vector<uint8_t> grabbed(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < grabbed.size(); ++i)
        grabbed[i] = uint8_t(i * 7);
    const qsizetype rowBytes = (qsizetype(width) * 24 + 31) / 32 * 4;
    const platform::MemoryBlock dib = platform::MemoryBlock::allocateForOverwrite(size_t(rowBytes) * size_t(height));
    // Present pages, as the grab's reused block has.
    std::memset(dib.data(), 0, dib.size());
    for (auto _ : state) {
        for (int y = 0; y < height; ++y)
            pack(grabbed.data() + size_t(width) * 4 * size_t(y), dib.data() + rowBytes * (height - 1 - y), width);
        benchmark::DoNotOptimize(dib.data());
    }
    state.SetLabel(SizeLabel(width, height));
}

}  // namespace

BENCHMARK(BareXShmGetImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CaptureScreenRect)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    for (const platform::BgrxRowPacking& packer : platform::AvailableBgrxRowPackers())
        benchmark::RegisterBenchmark((std::string("PackScreenRows/") + packer.name).c_str(), PackScreenRows,
                                     packer.pack)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
