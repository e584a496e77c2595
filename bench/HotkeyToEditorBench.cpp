// What the user waits for after a Screen hotkey: from the capture request the
// hotkey's release posts (code 2 once the Screen request is prepared) to the
// picture in the editor's new document: the grab of the whole screen, the
// completion (no sound, no destination but the editor and My Work) and the
// document taking the pixels. The argument is the VisualEffect value: 0
// none, 1 the default flash; a flash still on screen is waited for outside
// the timing, since the next request would be ignored during it. Run under a
// display of the size to measure:
//   QV_HARNESS_SCREEN=1920x1080x24 scripts/harness/with-display <dir> bench/bench_hotkey_to_editor
#include "annotation/ImgEditDoc.h"
#include "bench/NoCaptureHost.h"
#include "bench/QuietCaptureSettings.h"
#include "bench/SizeLabel.h"
#include "capture/BackgroundCaptureEffect.h"
#include "capture/CaptureMode.h"
#include "capture/CaptureReceiver.h"
#include "capture/GrabSources.h"
#include "platform/x11/X11Connection.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"
#include "settings/MyWorkOptions.h"
#include "shell/dispatch/CaptureDispatcher.h"

#include <benchmark/benchmark.h>

namespace {

// The editor's document takes the pixels; nothing else is there.
class DocumentReceiver final : public CaptureReceiver {
public:
    int ShowPixelsInEditor(QImage pixels, const QString& title, int dpi) override
    {
        shown += document.NewFromPicture(std::move(pixels), title, dpi);
        return 1;
    }
    int ShowBitmapInEditor(const QImage&, const QString&, int) override { return 0; }
    void AddToMyWork(const QString&) override {}
    void ClearNewestMarks() override {}
    void BringMainWindowToFront() override {}
    void NotifyExplorerFileSaved(const QString&) override {}

    CImgEditDoc document;
    int shown = 0;
};

void HotkeyRequestToEditorDocument(benchmark::State& state)
{
    platform::X11Connection& x = platform::X11Connection::shared();
    if (!x.isOpen()) {
        state.SkipWithError("no display");
        return;
    }
    UseQuietCaptureSettings();
    g_CaptureSettings.visualEffect = int32_t(state.range(0));
    g_MyWorkOptions.autoSaveCapture = 0;
    DocumentReceiver editor;
    const platform::WireInstallation<CaptureReceiver> installed(g_CaptureReceiver, editor);
    NoCaptureHost host;
    CaptureDispatcher dispatcher(host, CoverGrabSources());
    for (auto _ : state) {
        dispatcher.OnCaptureRequest(CAPTURE_SCREEN, 0);
        state.PauseTiming();
        WaitForCaptureEffect();
        state.ResumeTiming();
    }
    if (editor.shown != int(state.iterations()))
        state.SkipWithError("the editor did not get every picture");
    state.SetLabel(SizeLabel(g_DisplayMetrics.virtualScreen.width(), g_DisplayMetrics.virtualScreen.height()) +
                   " effect " + std::to_string(state.range(0)));
}

}  // namespace

// A fixed count: the minimum time counts only the timed part, so with the
// flash waited out between requests it would take about 1,500 flashes.
BENCHMARK(HotkeyRequestToEditorDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);
