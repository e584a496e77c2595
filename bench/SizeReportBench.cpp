// The size report on a 1920 x 1080 capture: each format written to its
// temporary file, measured and deleted, one row at a time; the whole dialog
// the user waits for, from opening to the last size shown (its rows are
// encoded side by side, its colours counted beside them); and the GIF save
// that follows when the user picks that row. ImageMagick writing the same
// picture to memory in the formats it can write (all but WMF and WPG) is
// the yardstick.
#include "bench/CapturePicture.h"
#include "bench/MagickPicture.h"
#include "common/ImageFormats.h"
#include "imaging/XDialogSizeReport.h"
#include "imaging/XImage.h"
#include "platform/core/XdgPaths.h"
#include "platform/imaging/MagickCodec.h"

#include <Magick++.h>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::unique_ptr<XImage> captureImage()
{
    const Dib picture = MakeCapturePicture(kWidth, kHeight);
    auto image = std::make_unique<XImage>();
    image->m_hDibHeader = picture.header();
    image->m_hDibBits = picture.bits();
    image->m_nWidth = kWidth;
    image->m_nHeight = kHeight;
    image->m_nBitsPerPixel = 24;
    image->BitmapFromDIB();
    image->UpdateInfo();
    image->m_nXResolution = image->m_nYResolution = 96;
    image->m_nFileType = IFT_MEMORY;
    return image;
}

XImage& capture()
{
    static const std::unique_ptr<XImage> image = captureImage();
    return *image;
}

void BM_SizeReportRow(benchmark::State& state)
{
    const int type = int(state.range(0));
    QTemporaryDir folder;
    for (auto _ : state) {
        const QString path = WriteFormatSample(capture(), type, folder.path());
        benchmark::DoNotOptimize(QFileInfo(path).size());
        QFile::remove(path);
    }
    state.SetLabel(kImageFileExtensions[size_t(type)] + 1);
}
BENCHMARK(BM_SizeReportRow)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("type")
    ->Args({IFT_BMP})
    ->Args({IFT_DIB})
    ->Args({IFT_GIF})
    ->Args({IFT_JPG})
    ->Args({IFT_PCT})
    ->Args({IFT_PCX})
    ->Args({IFT_PNG})
    ->Args({IFT_PSD})
    ->Args({IFT_RAS})
    ->Args({IFT_TGA})
    ->Args({IFT_TIF})
    ->Args({IFT_WMF})
    ->Args({IFT_WPG});

void BM_SizeReportDialog(benchmark::State& state)
{
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    for (auto _ : state) {
        // The colour count is part of what the dialog does on open.
        capture().m_nColorCount = 0;
        XDialogSizeReport dialog(&capture());
        while (!dialog.SizesKnown())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(dialog.m_nSmallest);
    }
}
BENCHMARK(BM_SizeReportDialog)->Unit(benchmark::kMillisecond);

// How long opening the dialog holds the GUI thread before its rows fill in.
void BM_SizeReportDialogOpen(benchmark::State& state)
{
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    for (auto _ : state) {
        capture().m_nColorCount = 0;
        XDialogSizeReport dialog(&capture());
        state.PauseTiming();
        while (!dialog.SizesKnown())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SizeReportDialogOpen)->Unit(benchmark::kMillisecond);

// Saving the picture as GIF after the report: made again from the picture
// (0), or written from the file the report kept (1).
void BM_SizeReportGifSave(benchmark::State& state)
{
    const PreparedFile kept{IFT_GIF, capture().PrepareEncoding(IFT_GIF).run().bytes};
    const PreparedFile prepared = state.range(0) != 0 ? kept : PreparedFile{};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("saved.gif"));
    for (auto _ : state)
        benchmark::DoNotOptimize(capture().WriteFileAs(path, IFT_GIF, prepared));
}
BENCHMARK(BM_SizeReportGifSave)->Unit(benchmark::kMillisecond)->ArgName("kept")->Arg(0)->Arg(1);

void BM_SizeReportImageMagick(benchmark::State& state)
{
    const Magick::Image original = MagickPictureOf(MakeCapturePicture(kWidth, kHeight));
    for (auto _ : state) {
        for (const char* format : {"BMP", "BMP", "GIF", "JPEG", "PICT", "PCX", "PNG", "PSD", "SUN", "TGA", "TIFF"}) {
            Magick::Image image(original);
            image.magick(format);
            Magick::Blob blob;
            image.write(&blob);
            benchmark::DoNotOptimize(blob.length());
        }
    }
}
BENCHMARK(BM_SizeReportImageMagick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::InitializeImageLibrary(nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
