// What the default road costs the user-interface thread: Screen captures
// that go to the editor and into My Work (the N.qvd + N.jpg pair), 20 in a
// row, two per second, with the saves written directly (0) or in the
// background (1). A 1 ms timer measures the event loop: capture_ms is the
// longest capture request (grab to editor, and the direct save), stall_ms
// the longest the loop was held by anything else (the queued saves'
// completions: the index, the thumbnail). A second program run measures the
// resident memory after 50 captures against the start-up figure, in frames
// of the screen's size. Run under a display of the size to measure:
//   QV_HARNESS_SCREEN=3840x2160x24 scripts/harness/with-display <dir> bench/bench_capture_road_stall
#include "CaptureRoad.h"
#include "bench/SizeLabel.h"
#include "common/BackgroundSaves.h"
#include "platform/x11/X11Connection.h"
#include "settings/DisplayMetrics.h"

#include <QTimer>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double residentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void LongestStallOverTwentyCaptures(benchmark::State& state)
{
    if (!platform::X11Connection::shared().isOpen()) {
        state.SkipWithError("no display");
        return;
    }
    const bool background = state.range(0) != 0;
    for (auto _ : state) {
        CaptureRoad road(background);
        if (!road.ready()) {
            state.SkipWithError("no My Work folder");
            return;
        }
        Clock::duration longestCapture{}, longestStall{};
        Clock::time_point lastTick = Clock::now();
        bool capturing = false;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const Clock::time_point now = Clock::now();
            if (!capturing)
                longestStall = std::max(longestStall, now - lastTick);
            capturing = false;
            lastTick = now;
        });
        ticker.start(1);
        road.pump(200);
        longestStall = {};
        for (int i = 0; i < 20; ++i) {
            QTimer::singleShot(0, [&] {
                const Clock::time_point start = Clock::now();
                road.capture();
                longestCapture = std::max(longestCapture, Clock::now() - start);
                capturing = true;
            });
            road.pump(500);
        }
        // The saves still queued finish while the loop runs on.
        while (g_BackgroundSaves().Pending() > 0)
            road.pump(20);
        ticker.stop();
        if (road.stored() != 20)
            state.SkipWithError("not every capture reached My Work");
        state.counters["capture_ms"] = std::chrono::duration<double, std::milli>(longestCapture).count();
        state.counters["stall_ms"] = std::chrono::duration<double, std::milli>(longestStall).count();
    }
    const platform::Rect screen = g_DisplayMetrics.virtualScreen;
    state.SetLabel(SizeLabel(screen.width(), screen.height()) + (background ? " background" : " direct"));
}

void ResidentMemoryAfterFiftyCaptures(benchmark::State& state)
{
    if (!platform::X11Connection::shared().isOpen()) {
        state.SkipWithError("no display");
        return;
    }
    const bool background = state.range(0) != 0;
    for (auto _ : state) {
        CaptureRoad road(background);
        if (!road.ready()) {
            state.SkipWithError("no My Work folder");
            return;
        }
        road.pump(100);
        const double start = residentMegabytes();
        // At the pace of a user: each capture's files are written before
        // the next one, so the figure is what stays, not a queue's backlog.
        for (int i = 0; i < 50; ++i) {
            road.capture();
            do
                road.pump(10);
            while (g_BackgroundSaves().Pending() > 0);
        }
        // The worker gives the freed pages back just after the last
        // completion.
        road.pump(200);
        const double after = residentMegabytes();
        const platform::Rect screen = g_DisplayMetrics.virtualScreen;
        const double frame = double(screen.width()) * double(screen.height()) * 4.0 / (1024.0 * 1024.0);
        state.counters["start_MB"] = start;
        state.counters["after_MB"] = after;
        state.counters["growth_frames"] = (after - start) / frame;
        state.SetLabel(SizeLabel(screen.width(), screen.height()) + (background ? " background" : " direct"));
    }
}

}  // namespace

BENCHMARK(LongestStallOverTwentyCaptures)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ResidentMemoryAfterFiftyCaptures)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
