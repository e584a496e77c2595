#include "annotation/AlphaImage.h"
#include "annotation/ImgEditDoc.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// A blur of a 300 x 200 area on a screen-sized picture layer with its undo
// state, kept as the changed rectangle only, against the same blur with the
// undo state kept whole (a copy of the layer per edit): keeping only what
// changed must cost no more than the copy it saves.
namespace {

std::unique_ptr<CAlphaImage> screenLayer()
{
    constexpr int w = 1920;
    constexpr int h = 1080;
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * size_t(w) + size_t(x)] =
                0xFF000000u | uint32_t(((x * 255 / w) << 16) | ((y * 255 / h) << 8) | ((x ^ y) & 0x3F));
    auto layer = std::make_unique<CAlphaImage>();
    layer->CreateFromPixels(pixels.data(), w, h);
    return layer;
}

void blurStep(CImgEditDoc& doc, CAlphaImage& layer, int i)
{
    const int x = (i * 37) % 1600;
    const int y = (i * 23) % 860;
    layer.PushUndoState();
    doc.BlurImageArea(&layer, x, y, x + 300, y + 200, 5);
}

void BM_BlurKeepingChangedRectangle(benchmark::State& state)
{
    CImgEditDoc doc;
    auto layer = screenLayer();
    int i = 0;
    for (auto _ : state) {
        blurStep(doc, *layer, i++);
        layer->ShrinkNewestUndoState();
    }
    state.counters["undoMB"] = double(layer->UndoStack().HeldPixelBytes()) / 1e6;
}

void BM_BlurKeepingWholeLayer(benchmark::State& state)
{
    CImgEditDoc doc;
    auto layer = screenLayer();
    int i = 0;
    for (auto _ : state)
        blurStep(doc, *layer, i++);
    state.counters["undoMB"] = double(layer->UndoStack().HeldPixelBytes()) / 1e6;
}

}  // namespace

BENCHMARK(BM_BlurKeepingChangedRectangle)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurKeepingWholeLayer)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
