// Repainting the editor view after a small edit: the edit marks the view's
// buffers dirty, and the next paint renders the visible rows of a full-HD
// document at zoom 1 and composes the frame over the background. The view's
// own frame is measured against the buffers and a bare composition.

#include "annotation/Canvas.h"
#include "annotation/DrawableArray.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/ViewBuffers.h"
#include "bench/ScreenDocumentFixture.h"
#include "platform/settings/SettingsStore.h"

#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kWidth = ScreenDocument::kWidth;
constexpr int kHeight = ScreenDocument::kHeight;

void BM_RepaintAfterSmallEdit(benchmark::State& state)
{
    ScreenDocument doc;
    const platform::Rect canvasRect{0, 0, kWidth, kHeight};
    ViewBuffers buffers;
    buffers.Update(*doc.canvas, doc.list, canvasRect, canvasRect, 1.0f);
    QImage frame(kWidth + 40, kHeight + 40, QImage::Format_ARGB32_Premultiplied);
    QLinearGradient gradient(0, 0, frame.width(), 0);
    gradient.setColorAt(0, QColor(224, 224, 224));
    gradient.setColorAt(1, QColor(141, 153, 201));
    int step = 1;
    for (auto _ : state) {
        doc.note->Offset(step, 0);
        step = -step;
        buffers.SetDirty();
        buffers.Update(*doc.canvas, doc.list, canvasRect, canvasRect, 1.0f);
        QPainter painter(&frame);
        painter.fillRect(frame.rect(), gradient);
        painter.drawImage(20, 20, buffers.Zoomed());
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_RepaintAfterSmallEdit)->Unit(benchmark::kMillisecond);

// The same through the editor view: a document of a full-HD picture and
// eight shadowed layers in a view large enough to show it whole.
void BM_ViewRepaintAfterSmallEdit(benchmark::State& state)
{
    platform::setUserSettings(platform::SettingsStore::inMemory());
    CImgEditDoc doc;
    QWidget window;
    window.resize(kWidth + 60, kHeight + 60);
    CImgEditView view(doc, &window);
    view.setFixedSize(kWidth + 40, kHeight + 40);
    window.show();
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[size_t(y) * kWidth + x] = (x / 40 + y / 20) % 7 == 0 ? 0xFF2060A0u : 0xFFF0F0F0u;
    doc.NewFromPixels(pixels.data(), kWidth, kHeight, "Bench", 96);
    CDrawable* note = AddShadowedNotes(doc.GetObjects());
    view.RefreshView();
    if (view.GetZoom() != 1.0f)
        state.SkipWithError("the document does not show at zoom 1");
    // The frame is painted by the view's own paint handler into an image
    // that stands for the window's backing store.
    QImage frame(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    view.viewport()->render(&frame, {}, {}, {});
    int step = 1;
    for (auto _ : state) {
        note->Offset(step, 0);
        step = -step;
        view.SetBufferDirty();
        view.viewport()->render(&frame, {}, {}, {});
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_ViewRepaintAfterSmallEdit)->Unit(benchmark::kMillisecond);

}  // namespace
