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
#include "BareShmGrab.h"
#include "CapturePicture.h"
#include "capture/CaptureMode.h"
#include "capture/CaptureReceiver.h"
#include "capture/GrabSources.h"
#include "common/BackgroundSaves.h"
#include "platform/x11/DesktopGeometry.h"
#include "platform/x11/X11Connection.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"
#include "settings/FileNameSettings.h"
#include "settings/MyWorkOptions.h"
#include "shell/dispatch/CaptureDispatcher.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <jpeglib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string sizeLabel(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// The capture-like picture on the whole root window, once per run.
void paintScreen()
{
    static bool painted = false;
    if (painted)
        return;
    painted = true;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    const Dib picture = MakeCapturePicture(width, height);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = picture.row(height - 1 - y);
        for (int x = 0; x < width; ++x, in += 3)
            pixels[size_t(y) * size_t(width) + size_t(x)] = uint32_t(in[2]) << 16 | uint32_t(in[1]) << 8 | in[0];
    }
    ::XImage* image =
        XCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)), ZPixmap, 0,
                     reinterpret_cast<char*>(pixels.data()), unsigned(width), unsigned(height), 32, 0);
    const Window root = RootWindow(display, screen);
    const GC gc = XCreateGC(display, root, 0, nullptr);
    XPutImage(display, root, gc, image, 0, 0, 0, 0, unsigned(width), unsigned(height));
    XSync(display, False);
    XFreeGC(display, gc);
    image->data = nullptr;
    XDestroyImage(image);
    XCloseDisplay(display);
}

// The floor's file: the encoded bytes written and forced to the disk.
bool writeAndSync(const std::string& path, const unsigned char* bytes, unsigned long size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes, size) == ssize_t(size) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

void FloorGrabEncodeWriteSync(benchmark::State& state)
{
    paintScreen();
    BareShmGrab bare;
    QTemporaryDir folder;
    if (!bare.isOpen() || !folder.isValid()) {
        state.SkipWithError("no display with MIT-SHM");
        return;
    }
    const std::string path = QDir(folder.path()).filePath(QStringLiteral("floor.jpg")).toStdString();
    const int width = bare.width(), height = bare.height();
    // The encoded bytes go into a reused buffer too, so the floor does not
    // depend on how the allocator is tuned.
    std::vector<unsigned char> output(size_t(width) * size_t(height) * 4);
    bare.grab();
    for (auto _ : state) {
        bare.grab();
        jpeg_compress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_compress(&cinfo);
        unsigned char* bytes = output.data();
        unsigned long size = output.size();
        jpeg_mem_dest(&cinfo, &bytes, &size);
        cinfo.image_width = JDIMENSION(width);
        cinfo.image_height = JDIMENSION(height);
        cinfo.input_components = 4;
        cinfo.in_color_space = JCS_EXT_BGRX;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 95, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW row = const_cast<JSAMPROW>(bare.row(int(cinfo.next_scanline)));
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        const bool written = writeAndSync(path, bytes, size);
        if (bytes != output.data())
            std::free(bytes);
        if (!written) {
            state.SkipWithError("write failed");
            return;
        }
    }
    state.SetLabel(sizeLabel(width, height));
}

// Nothing but the file matters here: the editor's hand-over is left out of
// the measured time by stopping the clock when the saved file is reported.
class FileReceiver final : public CaptureReceiver {
public:
    int ShowPixelsInEditor(const uint32_t*, int, int, const QString&, int) override { return 1; }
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

class NoHost final : public CaptureDispatchHost {
public:
    void HideToTray() override {}
    void SetCursor(int) override {}
    void Beep() override {}
    int PassLeftButtonStatus(int suspend) override { return suspend; }
};

// The time to the saved file, or to the end of the whole request (the
// hand-over to the editor included) and the saved file, whichever is later.
void captureRequestToFile(benchmark::State& state, bool toFileOnly)
{
    paintScreen();
    platform::X11Connection& x = platform::X11Connection::shared();
    QTemporaryDir folder;
    if (!x.isOpen() || !folder.isValid()) {
        state.SkipWithError("no display");
        return;
    }
    g_DisplayMetrics.virtualScreen = platform::VirtualScreenRect(x);
    g_CaptureSettings = CaptureSettings{};
    g_CaptureSettings.soundEffect = 0;
    g_CaptureSettings.visualEffect = 0;
    g_CaptureSettings.bringTop = 0;
    g_CaptureSettings.sendFile = 1;
    g_CaptureSettings.fileOpt = 0;
    g_MyWorkOptions.autoSaveCapture = 0;
    g_FileNameSettings.fileNameAutoSave = QDir(folder.path()).filePath(QStringLiteral("Capture0001.jpg"));
    FileReceiver files;
    const platform::WireInstallation<CaptureReceiver> installed(g_CaptureReceiver, files);
    NoHost host;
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
    state.SetLabel(sizeLabel(g_DisplayMetrics.virtualScreen.width(), g_DisplayMetrics.virtualScreen.height()));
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

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
