// Repainting the print-one sheet's preview of a 6,000 x 4,000 picture, small
// and large, against drawing a picture already of the preview's size into
// the same buffer: the preview keeps its scaled copy between repaints.

#include "imaging/XImage.h"
#include "platform/settings/SettingsStore.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/XPrinterSettings.h"
#include "printing/XPropertySheetPrintOne.h"
#include "printing/XWndPrintOnePreview.h"
#include "printing/tests/FakeSpooler.h"
#include "printing/tests/support/RecordingPrintTarget.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kImageWidth = 6000;
constexpr int kImageHeight = 4000;

// Tiles of 40 x 20 pixels, blue where the tile column and row add up to a multiple of seven: x = 0
// and x = 280 in the top row, x = 240 one row of tiles down (6 + 1 = 7).
std::unique_ptr<XImage> bigImage()
{
    QImage pixels(kImageWidth, kImageHeight, QImage::Format_RGB32);
    for (int y = 0; y < kImageHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < kImageWidth; ++x)
            row[x] = (x / 40 + y / 20) % 7 == 0 ? 0xFF2060A0u : 0xFFF0F0F0u;
    }
    auto image = std::make_unique<XImage>();
    image->SetFromDDB(pixels);
    image->m_nXResolution = 96;
    image->m_nYResolution = 96;
    return image;
}

// The members' order matters: they are destroyed from the last to the first, so the sheet goes
// before the image, printers, store and spooler it was set up with.
struct PreviewFixture {
    FakeSpooler spooler;
    std::unique_ptr<platform::SettingsStore> store = platform::SettingsStore::inMemory();
    std::unique_ptr<XPrinterSettings> printers;
    std::unique_ptr<XImage> image = bigImage();
    std::unique_ptr<XPropertySheetPrintOne> sheet;

    // The size is the benchmark's argument, 1 or 2, and reaches the sheet through the global print
    // settings.
    explicit PreviewFixture(int size)
    {
        const platform::PrinterRecord letter{"Letter", "Letter driver", "ipp://localhost/printers/Letter"};
        spooler.addPrinter({letter, FakeSpooler::defaultsFor("Letter")});
        spooler.setInstalled({letter});
        printers = std::make_unique<XPrinterSettings>(spooler, *store);
        // 5100 x 6600 at 600 dots per inch is a Letter page, 8.5 x 11 inches.
        printers->SetTargetFactory(
            [](const platform::DevMode&) { return std::make_unique<RecordingPrintTarget>(QSize(5100, 6600), 600); });
        // The spooler already holds the one printer by now, so after the refresh index 0 selects
        // it.
        printers->Refresh();
        printers->SelectPrinter(0);
        g_PrintSettings.printOne.preview = size;
        g_PrintSettings.printOne.fitToPage = 1;
        g_PrintState.printContext = kPrintContextImage;
        // Only borrowed: the fixture owns the image, so the pointer is good for as long as the
        // fixture lives. It is set before the sheet is made, so the sheet has this run's picture
        // from the start.
        g_PrintState.printImage = image.get();
        sheet = std::make_unique<XPropertySheetPrintOne>(*printers, *store, nullptr, false);
        sheet->CreatePrinterDC();
    }
};

void BM_PreviewRepaint(benchmark::State& state)
{
    PreviewFixture fixture(int(state.range(0)));
    XWndPrintOnePreview& preview = fixture.sheet->Preview();
    QImage buffer(preview.size(), QImage::Format_RGB32);
    // The first paint scales the picture once for the ones that follow.
    preview.render(&buffer, QPoint(), QRegion(), QWidget::RenderFlags());
    for (auto _ : state) {
        // Empty render flags leave out the widget background and child widgets that render() draws
        // by default, so the preview's own painting is what is timed.
        preview.render(&buffer, QPoint(), QRegion(), QWidget::RenderFlags());
        benchmark::DoNotOptimize(buffer.constBits());
    }
}
BENCHMARK(BM_PreviewRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The floor: a picture of the preview's size drawn into the buffer.
void BM_DrawPreviewSizedImage(benchmark::State& state)
{
    // Serves only to give the same preview size as the measured repaint; the preview itself is not
    // painted here.
    PreviewFixture fixture(int(state.range(0)));
    XWndPrintOnePreview& preview = fixture.sheet->Preview();
    QImage scaled(preview.size(), QImage::Format_RGB32);
    scaled.fill(Qt::gray);
    QImage buffer(preview.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&buffer);
        // Source and buffer share size and format, so nothing is scaled or converted.
        painter.drawImage(0, 0, scaled);
        benchmark::DoNotOptimize(buffer.constBits());
    }
}
BENCHMARK(BM_DrawPreviewSizedImage)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
