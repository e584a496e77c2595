// What the user waits for when a Screen hotkey saves the capture: from the
// capture request to the automatically named JPEG complete on disk (effects,
// sound and My Work off), against the floor: one XShmGetImage into a reused
// segment, libjpeg-turbo at quality 95 straight from the BGRX rows, write,
// fsync. As in the program, the file is written on the background save
// queue while the request goes on to the editor; the file counts as saved
// when the queue reports it written. The screen shows a capture-like
// picture so the encoder has real work. Run under a display of the size to
// measure:
//   QV_HARNESS_SCREEN=3840x2160x24 scripts/harness/with-display <dir> bench/bench_capture_to_file
#include "BareJpegFile.h"
#include "BareShmGrab.h"
#include "CaptureLikeScreen.h"
#include "bench/NoCaptureHost.h"
#include "bench/QuietCaptureSettings.h"
#include "bench/SizeLabel.h"
#include "capture/CaptureMode.h"
#include "capture/CaptureReceiver.h"
#include "capture/GrabSources.h"
#include "common/BackgroundSaves.h"
#include "platform/x11/X11Connection.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"
#include "settings/FileNameSettings.h"
#include "settings/MyWorkOptions.h"
#include "shell/dispatch/CaptureDispatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

void FloorGrabEncodeWriteSync(benchmark::State& state)
{
    PaintCaptureLikeScreen();
    BareShmGrab bare;
    QTemporaryDir folder;
    if (!bare.isOpen() || !folder.isValid()) {
        state.SkipWithError("no display with MIT-SHM");
        return;
    }
    const std::string path = QDir(folder.path()).filePath(QStringLiteral("floor.jpg")).toStdString();
    const int width = bare.width(), height = bare.height();
    std::vector<unsigned char> output(size_t(width) * size_t(height) * 4);
    bare.grab();
    for (auto _ : state) {
        bare.grab();
        if (!WriteBareJpegFile(bare, path, output)) {
            state.SkipWithError("write failed");
            return;
        }
    }
    state.SetLabel(SizeLabel(width, height));
}

// Nothing but the file matters here: the editor's hand-over is left out of
// the measured time by stopping the clock when the saved file is reported.
class FileReceiver final : public CaptureReceiver {
public:
    int ShowPixelsInEditor(QImage, const QString&, int) override { return 1; }
    int ShowBitmapInEditor(const QImage&, const QString&, int) override { return 0; }
    void AddToMyWork(const QString&) override {}
    void ClearNewestMarks() override {}
    void BringMainWindowToFront() override {}
    void NotifyExplorerFileSaved(const QString& path) override
    {
        saved = Clock::now();
        lastPath = path;
        ++files;
    }

    Clock::time_point saved;
    QString lastPath;
    int files = 0;
};

// manualTime: the time to the saved file; otherwise the whole request,
// the hand-over to the editor included.
void captureRequestToFile(benchmark::State& state, bool toFileOnly)
{
    PaintCaptureLikeScreen();
    platform::X11Connection& x = platform::X11Connection::shared();
    QTemporaryDir folder;
    if (!x.isOpen() || !folder.isValid()) {
        state.SkipWithError("no display");
        return;
    }
    UseQuietCaptureSettings();
    g_CaptureSettings.sendFile = 1;
    g_CaptureSettings.fileOpt = 0;
    g_MyWorkOptions.autoSaveCapture = 0;
    g_FileNameSettings.fileNameAutoSave = QDir(folder.path()).filePath(QStringLiteral("Capture0001.jpg"));
    FileReceiver files;
    const platform::WireInstallation<CaptureReceiver> installed(g_CaptureReceiver, files);
    NoCaptureHost host;
    CaptureDispatcher dispatcher(host, CoverGrabSources());
    g_BackgroundSaves().Start();
    for (auto _ : state) {
        const int before = files.files;
        const Clock::time_point start = Clock::now();
        dispatcher.OnCaptureRequest(CAPTURE_SCREEN, 0);
        const Clock::time_point requestEnd = Clock::now();
        while (files.files == before && g_BackgroundSaves().Pending() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const Clock::time_point end = toFileOnly ? files.saved : std::max(requestEnd, files.saved);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Files are taken away outside the measured time, so the folder
        // does not grow.
        QFile::remove(files.lastPath);
    }
    g_BackgroundSaves().Finish();
    if (files.files != int(state.iterations()))
        state.SkipWithError("not every capture reached its file");
    state.SetLabel(SizeLabel(g_DisplayMetrics.virtualScreen.width(), g_DisplayMetrics.virtualScreen.height()));
}

void CaptureRequestToSavedJpeg(benchmark::State& state)
{
    captureRequestToFile(state, true);
}

void CaptureRequestWhole(benchmark::State& state)
{
    captureRequestToFile(state, false);
}

}  // namespace

BENCHMARK(FloorGrabEncodeWriteSync)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(CaptureRequestToSavedJpeg)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(CaptureRequestWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
