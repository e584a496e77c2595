// Painting and storing a captured screen in the editor: compositing the
// object list into the view's buffer, with the effect images kept between
// paints or made afresh, and writing and reading the object list with its
// deflated picture layer.

#include "annotation/Canvas.h"
#include "bench/ScreenDocumentFixture.h"
#include "platform/framework/Archive.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kWidth = ScreenDocument::kWidth;
constexpr int kHeight = ScreenDocument::kHeight;

void BM_RenderObjectsCached(benchmark::State& state)
{
    ScreenDocument doc;
    QImage buffer(kWidth, kHeight, QImage::Format_ARGB32);
    // An untimed first render makes the effect images, so the loop measures compositing with them
    // already there.
    doc.canvas->RenderObjects(buffer, doc.list, 0, 0, 0, kHeight);
    for (auto _ : state) {
        doc.canvas->RenderObjects(buffer, doc.list, 0, 0, 0, kHeight);
        benchmark::DoNotOptimize(buffer.constBits());
    }
    // Items are pixels, so the reported rate is pixels per second.
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}
BENCHMARK(BM_RenderObjectsCached)->Unit(benchmark::kMillisecond);

// Reference: the same cached effect images laid over the background by
// QPainter with a constant opacity each.
void BM_QPainterCompositeReference(benchmark::State& state)
{
    ScreenDocument doc;
    QImage buffer(kWidth, kHeight, QImage::Format_ARGB32);
    // Needed only for the effect images it leaves in the objects; the fill at the start of the
    // loop overwrites what it drew.
    doc.canvas->RenderObjects(buffer, doc.list, 0, 0, 0, kHeight);
    for (auto _ : state) {
        buffer.fill(platform::toQColor(doc.canvas->GetBackgroundColor()));
        QPainter painter(&buffer);
        // Item 0 is the canvas, whose part the background fill has already played.
        for (int i = 1; i < doc.list.GetSize(); ++i) {
            const CDrawable& d = *doc.list.GetAt(i);
            const platform::Rect b = d.GetOutline()->GetBounds(true);
            // An effect image can be larger than its object, with the extra spread evenly around
            // it. For an object 200 wide with an image 220 wide the margin is 10, so drawing
            // starts 10 pixels further left and up. The margin from the width serves for the
            // height too.
            const int margin = (d.EffectImage().width() - b.width()) / 2;
            painter.setOpacity(d.GetOpacity());
            painter.drawImage(b.left - margin, b.top - margin, d.EffectImage());
        }
        painter.end();
        benchmark::DoNotOptimize(buffer.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}
BENCHMARK(BM_QPainterCompositeReference)->Unit(benchmark::kMillisecond);

void BM_RenderObjectsStale(benchmark::State& state)
{
    ScreenDocument doc;
    QImage buffer(kWidth, kHeight, QImage::Format_ARGB32);
    for (auto _ : state) {
        // Marks the picture and the eight notes stale before each render, so their effect images
        // have to be made again inside the timed part. The canvas at 0 is left out.
        for (int i = 1; i < doc.list.GetSize(); ++i)
            doc.list.GetAt(i)->SetEffectStale(true);
        doc.canvas->RenderObjects(buffer, doc.list, 0, 0, 0, kHeight);
        benchmark::DoNotOptimize(buffer.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}
BENCHMARK(BM_RenderObjectsStale)->Unit(benchmark::kMillisecond);

void BM_ObjectListWrite(benchmark::State& state)
{
    ScreenDocument doc;
    for (auto _ : state) {
        // A new archive for each iteration, so the output does not pile up from one write to the
        // next.
        platform::Archive out;
        out.setDocumentVersion(7);
        doc.list.Serialize(out);
        benchmark::DoNotOptimize(out.bytes().size());
    }
}
BENCHMARK(BM_ObjectListWrite)->Unit(benchmark::kMillisecond);

// The list is written once outside the timing. Each iteration then reads those bytes into a new,
// empty list, and destroying that list counts towards the time as well.
void BM_ObjectListRead(benchmark::State& state)
{
    ScreenDocument doc;
    platform::Archive out;
    out.setDocumentVersion(7);
    doc.list.Serialize(out);
    const QByteArray bytes = out.bytes();
    for (auto _ : state) {
        platform::Archive in(bytes);
        // The same version as the writer was given, set before Serialize runs.
        in.setDocumentVersion(7);
        CDrawableArray list;
        list.Serialize(in);
        benchmark::DoNotOptimize(list.GetSize());
    }
    // The size of the serialized object list alone.
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_ObjectListRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
