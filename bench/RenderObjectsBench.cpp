// Painting and storing a captured screen in the editor: compositing the
// object list into the view's buffer, with the effect images kept between
// paints or made afresh, and writing and reading the object list with its
// deflated picture layer.

#include "annotation/AlphaImage.h"
#include "annotation/AnnotationClasses.h"
#include "annotation/Canvas.h"
#include "platform/framework/Archive.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A canvas, a full-screen picture with screen-like content, and a few small
// layers with shadows standing in for annotations.
struct Document {
    CDrawableArray list;
    CCanvas* canvas = nullptr;

    Document()
    {
        RegisterAnnotationClasses();
        auto c = std::make_unique<CCanvas>();
        c->Create({kWidth, kHeight}, &list);
        canvas = c.get();
        list.Add(std::move(c));

        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        std::mt19937 random(7);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[size_t(y) * kWidth + x] =
                    (x / 40 + y / 20) % 7 == 0 ? 0xFF000000u | (random() & 0xFFFFFF) : 0xFFF0F0F0u;
        auto picture = std::make_unique<CAlphaImage>();
        picture->CreateFromPixels(pixels.data(), kWidth, kHeight);
        picture->SetLocked(true);
        list.Add(std::move(picture));

        QImage note(200, 80, QImage::Format_ARGB32);
        note.fill(0xFFFFFF80u);
        for (int i = 0; i < 8; ++i) {
            auto layer = std::make_unique<CDDBImage>();
            layer->CreateFromBitmap(note);
            layer->MoveToPoint({100 + i * 200, 100 + i * 100});
            layer->SetShadowOn(true);
            list.Add(std::move(layer));
        }
    }
};

void BM_RenderObjectsCached(benchmark::State& state)
{
    Document doc;
    QImage buffer(kWidth, kHeight, QImage::Format_ARGB32);
    doc.canvas->RenderObjects(buffer, doc.list, 0, 0, 0, kHeight);
    for (auto _ : state) {
        doc.canvas->RenderObjects(buffer, doc.list, 0, 0, 0, kHeight);
        benchmark::DoNotOptimize(buffer.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}
BENCHMARK(BM_RenderObjectsCached)->Unit(benchmark::kMillisecond);

// Reference: the same cached effect images laid over the background by
// QPainter with a constant opacity each.
void BM_QPainterCompositeReference(benchmark::State& state)
{
    Document doc;
    QImage buffer(kWidth, kHeight, QImage::Format_ARGB32);
    doc.canvas->RenderObjects(buffer, doc.list, 0, 0, 0, kHeight);
    for (auto _ : state) {
        buffer.fill(platform::toQColor(doc.canvas->GetBackgroundColor()));
        QPainter painter(&buffer);
        for (int i = 1; i < doc.list.GetSize(); ++i) {
            const CDrawable& d = *doc.list.GetAt(i);
            const platform::Rect b = d.GetOutline()->GetBounds(true);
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
    Document doc;
    QImage buffer(kWidth, kHeight, QImage::Format_ARGB32);
    for (auto _ : state) {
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
    Document doc;
    for (auto _ : state) {
        platform::Archive out;
        out.setDocumentVersion(7);
        doc.list.Serialize(out);
        benchmark::DoNotOptimize(out.bytes().size());
    }
}
BENCHMARK(BM_ObjectListWrite)->Unit(benchmark::kMillisecond);

void BM_ObjectListRead(benchmark::State& state)
{
    Document doc;
    platform::Archive out;
    out.setDocumentVersion(7);
    doc.list.Serialize(out);
    const QByteArray bytes = out.bytes();
    for (auto _ : state) {
        platform::Archive in(bytes);
        in.setDocumentVersion(7);
        CDrawableArray list;
        list.Serialize(in);
        benchmark::DoNotOptimize(list.GetSize());
    }
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_ObjectListRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
