// The parts of a scrolling capture's tick and its end, on a 1920x1000 area
// of noise served from memory and scrolled by 120 rows, each against a plain
// baseline in the same run:
// - the offset estimate and the fallback search over its whole range,
//   against one copy of the area;
// - the tiles of a 20-tile page written and joined, against writing and
//   reading the same bytes with plain file calls and copying the rows;
// - one whole tick of a Document Capture with progress (the area grab, the
//   estimate, the stillness check, the band, the tile file and the next
//   step's strips), against one copy of the area.
#include "capture/CaptureState.h"
#include "capture/DocumentCapture.h"
#include "capture/GrabSources.h"
#include "capture/ScrollCaptureState.h"
#include "capture/ScrollOffset.h"
#include "capture/ScrollTiles.h"
#include "capture/tests/MemoryScreen.h"
#include "capture/tests/ScriptedScrolling.h"
#include "imaging/CaptureBuffers.h"
#include "settings/ApplicationGlobals.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1000;
constexpr int kScrolled = 120;
constexpr int kTiles = 20;
const platform::Rect kArea{0, 0, kWidth, kHeight};

const QImage& document()
{
    static const QImage image = NoiseImage(kWidth, kHeight + kTiles * kScrolled, 1);
    return image;
}

std::unique_ptr<XImage> areaAt(int scrolled)
{
    auto image = std::make_unique<XImage>();
    MemoryScreen(ScreenShowing(document(), kArea, scrolled, {kWidth, kHeight})).Grab(kArea, *image);
    return image;
}

void CopyOfArea(benchmark::State& state)
{
    const std::unique_ptr<XImage> area = areaAt(0);
    std::vector<uint8_t> copy(size_t(area->GetBitsSize()));
    for (auto _ : state) {
        std::memcpy(copy.data(), area->m_hDibBits.data(), copy.size());
        benchmark::ClobberMemory();
    }
}

// Two grabs the estimate has not seen.
void OffsetEstimateOfNewGrabs(benchmark::State& state)
{
    const std::unique_ptr<XImage> grabs[] = {areaAt(0), areaAt(kScrolled), areaAt(2 * kScrolled)};
    int offset = 0, call = 0;
    for (auto _ : state) {
        // Never the last call's current grab.
        offset = EstimateScrollOffset(*grabs[call % 3], *grabs[(call + 2) % 3]);
        ++call;
        benchmark::DoNotOptimize(offset);
    }
}

// As the ticks of a scrolling capture call it: each current grab is the next
// call's previous one.
void OffsetEstimatePerTick(benchmark::State& state)
{
    const std::unique_ptr<XImage> grabs[] = {areaAt(0), areaAt(kScrolled), areaAt(2 * kScrolled)};
    int offset = 0, call = 0;
    for (auto _ : state) {
        offset = EstimateScrollOffset(*grabs[call % 3], *grabs[(call + 1) % 3]);
        ++call;
        benchmark::DoNotOptimize(offset);
    }
    state.counters["offset"] = EstimateScrollOffset(*grabs[0], *grabs[1]);
}

void FallbackSearchWholeRange(benchmark::State& state)
{
    g_rcCapture = kArea;
    ResetScrollCaptureState();
    g_ScrollCapture.margin = 19;
    LayOutProbeStrips();
    MemoryScreen screen(ScreenShowing(document(), kArea, 0, {kWidth, kHeight}));
    GrabProbeStrips(screen);
    // Another document: no top matches, every candidate is tried.
    screen.screen = ScreenShowing(NoiseImage(kWidth, kHeight, 2), kArea, 0, {kWidth, kHeight});
    int offset = 0;
    for (auto _ : state) {
        offset = SearchScrollOffset(screen);
        benchmark::DoNotOptimize(offset);
    }
    state.counters["offset"] = offset;
}

// The page's screens: the first screenful, then one per scroll step.
std::vector<MemoryScreen> pageScreens()
{
    std::vector<MemoryScreen> screens;
    for (int tile = 0; tile < kTiles; ++tile)
        screens.emplace_back(ScreenShowing(document(), kArea, tile * kScrolled, {kWidth, kHeight}));
    return screens;
}

void GrabAndStitchTiles(benchmark::State& state)
{
    QTemporaryDir folder;
    g_szTempFolder = folder.path();
    const std::vector<MemoryScreen> screens = pageScreens();
    ResetScrollCaptureState();
    g_ScrollCapture.margin = 19;
    for (auto _ : state) {
        state.PauseTiming();
        g_rcCapture = kArea;
        ResetCaptureBuffers();
        g_pCaptureImage->m_nWidth = kWidth;
        BeginScrollTiles();
        state.ResumeTiming();
        GrabVerticalTile(kHeight - 19, 19, screens[0]);
        for (int tile = 1; tile < kTiles; ++tile)
            GrabVerticalTile(kScrolled, 19, screens[size_t(tile)]);
        if (!StitchScrollTiles(false, screens.back()))
            state.SkipWithError("the join failed");
    }
}

// The same bytes through plain file calls: each tile's rows written with a
// 54-byte header, read back whole and copied row by row into one picture.
void PlainTileFiles(benchmark::State& state)
{
    QTemporaryDir folder;
    const size_t rowBytes = size_t(kWidth) * 3;
    const std::unique_ptr<XImage> area = areaAt(0);
    std::vector<uint8_t> picture(rowBytes * size_t(kHeight - 19 + (kTiles - 1) * kScrolled));
    std::vector<uint8_t> buffer;
    uint8_t header[54] = {'B', 'M'};
    for (auto _ : state) {
        for (int tile = 0; tile < kTiles; ++tile) {
            const int rows = tile == 0 ? kHeight - 19 : kScrolled;
            const QByteArray path = (folder.path() + QStringLiteral("/plain%1.bmp").arg(tile)).toLocal8Bit();
            FILE* file = std::fopen(path.constData(), "wb");
            std::fwrite(header, 1, sizeof header, file);
            std::fwrite(area->m_hDibBits.data(), 1, rowBytes * size_t(rows), file);
            std::fclose(file);
        }
        size_t filled = 0;
        for (int tile = 0; tile < kTiles; ++tile) {
            const int rows = tile == 0 ? kHeight - 19 : kScrolled;
            const QByteArray path = (folder.path() + QStringLiteral("/plain%1.bmp").arg(tile)).toLocal8Bit();
            buffer.resize(sizeof header + rowBytes * size_t(rows));
            FILE* file = std::fopen(path.constData(), "rb");
            if (std::fread(buffer.data(), 1, buffer.size(), file) != buffer.size())
                state.SkipWithError("short read");
            std::fclose(file);
            std::remove(path.constData());
            for (int row = 0; row < rows; ++row, ++filled)
                std::memcpy(picture.data() + filled * rowBytes, buffer.data() + sizeof header + size_t(row) * rowBytes,
                            rowBytes);
        }
        benchmark::ClobberMemory();
    }
}

}  // namespace

// A tick with progress never completes a capture.
class NoCompletion final : public GrabSources {
public:
    const QImage* FrozenScreen() const override { return nullptr; }
    std::vector<platform::Point> FreehandPoints() const override { return {}; }
    int CompleteCapture() const override { return 0; }
};

void DocumentCaptureTickWithProgress(benchmark::State& state)
{
    QTemporaryDir folder;
    g_szTempFolder = folder.path();
    ScriptedScrolling target(document(), kArea, {kWidth, kHeight});
    const NoCompletion sources;
    // The tick before leaves its grab as the reference: the pixels are
    // shared, not grabbed again, so that no grab of the set-up takes the
    // pages the tick's own grabs would find kept for them.
    const std::unique_ptr<XImage> reference = areaAt(0);
    int tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetScrollCaptureState();
        ResetCaptureBuffers();
        g_rcCapture = kArea;
        g_pCaptureImage->m_nWidth = kWidth;
        g_ScrollCapture.margin = 19;
        LayOutProbeStrips();
        g_ScrollCapture.scrollMethod = 2;
        g_ScrollCapture.reference = std::make_unique<XImage>();
        g_ScrollCapture.reference->CopyInfo(*reference);
        // As after the tick before: the estimate knows the reference's map.
        EstimateScrollOffset(*g_ScrollCapture.reference, *g_ScrollCapture.reference);
        target.scrollBy(kScrolled - target.scrolledRows());
        g_bAutoScrollRunning = true;
        state.ResumeTiming();
        DocumentCaptureTick(target, sources);
        tiles = g_ScrollCapture.tileCount;
    }
    g_bAutoScrollRunning = false;
    state.counters["tiles"] = tiles;
}

BENCHMARK(CopyOfArea)->Unit(benchmark::kMillisecond);
BENCHMARK(OffsetEstimateOfNewGrabs)->Unit(benchmark::kMillisecond);
BENCHMARK(OffsetEstimatePerTick)->Unit(benchmark::kMillisecond);
BENCHMARK(FallbackSearchWholeRange)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainTileFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(GrabAndStitchTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentCaptureTickWithProgress)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
