// One session shot of the whole screen as JPEG: CaptureSessionShot with its
// grab into a white picture and its numbered file, against the bare
// XShmGetImage of the root window followed by a plain libjpeg write of the
// same pixels at the same quality, in the same run. A shot that stays under
// 100 ms fits in one tick of the session clock. Run under a display of the
// size to measure:
//   QV_HARNESS_SCREEN=1920x1080x24 scripts/harness/with-display <dir> bench/bench_session_shot
#include "BareShmGrab.h"
#include "bench/SizeLabel.h"
#include "capture/CaptureSession.h"
#include "capture/SessionSources.h"
#include "platform/core/MessageRecorder.h"
#include "platform/imaging/JpegCodec.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <cstdio>
#include <string>

namespace {

// The quality of every JPEG the program writes (factor 2).
constexpr int kQualityFactor = 2;

void BareGrabThenLibjpeg(benchmark::State& state)
{
    BareShmGrab bare;
    if (!bare.isOpen()) {
        state.SkipWithError("no display with MIT-SHM");
        return;
    }
    QTemporaryDir folder;
    const QByteArray target = QDir(folder.path()).filePath(QStringLiteral("bare.jpg")).toLocal8Bit();
    const int quality = platform::JpegQualityFromFactor(kQualityFactor);
    for (auto _ : state) {
        if (!bare.grab()) {
            state.SkipWithError("grab failed");
            return;
        }
        FILE* out = std::fopen(target.constData(), "wb");
        jpeg_compress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_compress(&cinfo);
        jpeg_stdio_dest(&cinfo, out);
        cinfo.image_width = JDIMENSION(bare.width());
        cinfo.image_height = JDIMENSION(bare.height());
        cinfo.input_components = 4;
        cinfo.in_color_space = JCS_EXT_BGRX;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, quality, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            auto row = const_cast<JSAMPROW>(bare.row(int(cinfo.next_scanline)));
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::fclose(out);
    }
    state.SetLabel(SizeLabel(bare.width(), bare.height()));
}

void SessionShotOfTheScreen(benchmark::State& state)
{
    const BareShmGrab probe;
    if (!probe.isOpen()) {
        state.SkipWithError("no display with MIT-SHM");
        return;
    }
    QTemporaryDir folder;
    platform::MessageRecorder messages;
    g_DisplayMetrics.virtualScreen = {0, 0, probe.width(), probe.height()};
    g_CaptureSettings.autoScreen = 1;
    g_SessionCaptureSettings.capture = 0;
    g_SessionCaptureSettings.notify = 0;
    g_SessionCaptureSettings.saveTo = QDir(folder.path()).filePath(QStringLiteral("temp.jpg"));
    ResetCaptureSession();
    for (auto _ : state)
        CaptureSessionShot(LiveSessionSources());
    if (!messages.requests().isEmpty())
        state.SkipWithError("a shot was not saved");
    state.SetLabel(SizeLabel(probe.width(), probe.height()));
}

}  // namespace

BENCHMARK(BareGrabThenLibjpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SessionShotOfTheScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
