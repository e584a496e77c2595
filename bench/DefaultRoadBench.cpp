// The default road of a Screen capture (to the editor and into My Work,
// effects and sound off, the saves in the background as the program runs
// them), each end against its floor in the same run:
// - RoadToEditor: from the capture request to the picture in the editor's
//   document (request_ms: until the request gives the event loop back),
//   against FloorGrabAndConversion: one XShmGetImage into a reused segment
//   and one conversion of its BGRX rows into opaque 32-bit pixels, the
//   editor's form, in a reused buffer;
// - RoadToMyWorkPair: from the picture in the editor (the save starts
//   there) to the record's N.qvd and N.jpg written and the record in the
//   index (from_request_ms: the same from the capture request), against
//   FloorJpegAndQvdWrites: the same grabbed picture straight into
//   libjpeg-turbo at quality 95 (written and synced) and written as a .qvd
//   document.
// The screen shows a capture-like picture so the encoders have real work.
// At the end the ratios of the medians are printed. Run under a display of
// the size to measure, with repetitions interleaved:
//   QV_HARNESS_SCREEN=3840x2160x24 scripts/harness/with-display <dir> bench/bench_default_road
//     --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
#include "BareJpegFile.h"
#include "BareShmGrab.h"
#include "CaptureLikeScreen.h"
#include "CaptureRoad.h"
#include "annotation/AnnotationClasses.h"
#include "annotation/ImgEditDoc.h"
#include "bench/SizeLabel.h"
#include "common/BackgroundSaves.h"
#include "platform/x11/X11Connection.h"
#include "settings/DisplayMetrics.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCapturesPerRun = 10;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The grab's rows as the editor holds them: blue, green, red, opaque alpha.
void convertToOpaque(const BareShmGrab& grab, uint32_t* out)
{
    const int width = grab.width();
    for (int y = 0; y < grab.height(); ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(grab.row(y));
        uint32_t* row = out + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            row[x] = in[x] | 0xFF000000u;
    }
}

void FloorGrabAndConversion(benchmark::State& state)
{
    PaintCaptureLikeScreen();
    BareShmGrab bare;
    if (!bare.isOpen()) {
        state.SkipWithError("no display with MIT-SHM");
        return;
    }
    std::vector<uint32_t> pixels(size_t(bare.width()) * size_t(bare.height()));
    bare.grab();
    convertToOpaque(bare, pixels.data());
    for (auto _ : state) {
        bare.grab();
        convertToOpaque(bare, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetLabel(SizeLabel(bare.width(), bare.height()));
}

void FloorJpegAndQvdWrites(benchmark::State& state)
{
    PaintCaptureLikeScreen();
    RegisterAnnotationClasses();
    BareShmGrab bare;
    QTemporaryDir folder;
    if (!bare.isOpen() || !folder.isValid() || !bare.grab()) {
        state.SkipWithError("no display with MIT-SHM");
        return;
    }
    std::vector<uint32_t> pixels(size_t(bare.width()) * size_t(bare.height()));
    convertToOpaque(bare, pixels.data());
    CImgEditDoc document;
    document.NewFromPixels(pixels.data(), bare.width(), bare.height(), QStringLiteral("Capture"), 96);
    const std::string jpegPath = QDir(folder.path()).filePath(QStringLiteral("1.jpg")).toStdString();
    const QString qvdPath = QDir(folder.path()).filePath(QStringLiteral("1.qvd"));
    std::vector<unsigned char> output(size_t(bare.width()) * size_t(bare.height()) * 4);
    for (auto _ : state) {
        if (!WriteBareJpegFile(bare, jpegPath, output) || !document.OnSaveDocument(qvdPath)) {
            state.SkipWithError("write failed");
            return;
        }
    }
    state.SetLabel(SizeLabel(bare.width(), bare.height()));
}

// Each capture's files are complete before the next request, as at the
// pace of a user; toEditor: the time to the editor, otherwise to the pair.
void captureRoad(benchmark::State& state, bool toEditor)
{
    PaintCaptureLikeScreen();
    if (!platform::X11Connection::shared().isOpen()) {
        state.SkipWithError("no display");
        return;
    }
    CaptureRoad road(true);
    if (!road.ready()) {
        state.SkipWithError("no My Work folder");
        return;
    }
    // The first capture sets up what later ones reuse.
    road.capture();
    g_BackgroundSaves().WaitForAll();
    const int before = road.stored();
    double requestSeconds = 0, listedSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        road.capture();
        const Clock::time_point returned = Clock::now();
        g_BackgroundSaves().WaitForAll();
        const Clock::time_point listed = Clock::now();
        requestSeconds += seconds(returned - start);
        listedSeconds += seconds(listed - start);
        const Clock::time_point shown = road.shownInEditor();
        state.SetIterationTime(seconds(toEditor ? shown - start : listed - shown));
    }
    if (road.stored() - before != int(state.iterations()))
        state.SkipWithError("not every capture reached My Work");
    const double perCapture = 1000.0 / double(state.iterations());
    if (toEditor)
        state.counters["request_ms"] = requestSeconds * perCapture;
    else
        state.counters["from_request_ms"] = listedSeconds * perCapture;
    state.SetLabel(SizeLabel(g_DisplayMetrics.virtualScreen.width(), g_DisplayMetrics.virtualScreen.height()));
}

void RoadToEditor(benchmark::State& state)
{
    captureRoad(state, true);
}

void RoadToMyWorkPair(benchmark::State& state)
{
    captureRoad(state, false);
}

// The console's table, and each benchmark's times per repetition kept for
// the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration)
                m_times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const char* what, const std::string& road, const std::string& floor, double goal)
    {
        const double roadMedian = median(road), floorMedian = median(floor);
        if (roadMedian <= 0 || floorMedian <= 0)
            return;
        std::printf("%s: %s %.1f ms / %s %.1f ms = %.2f (goal at most %.1f)\n", what, road.c_str(), roadMedian,
                    floor.c_str(), floorMedian, roadMedian / floorMedian, goal);
    }

private:
    // Only the aggregates reach the reporter when only they are shown.
    double median(const std::string& name)
    {
        std::vector<double>& times = m_times[name];
        if (times.empty())
            return m_medians[name];
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_medians;
};

}  // namespace

BENCHMARK(FloorGrabAndConversion)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(RoadToEditor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kCapturesPerRun);
BENCHMARK(FloorJpegAndQvdWrites)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(RoadToMyWorkPair)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kCapturesPerRun);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    reporter.PrintRatio("to the editor", "RoadToEditor", "FloorGrabAndConversion", 2.0);
    reporter.PrintRatio("My Work pair", "RoadToMyWorkPair", "FloorJpegAndQvdWrites", 1.5);
    benchmark::Shutdown();
    return 0;
}
