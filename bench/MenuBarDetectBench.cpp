// The highlighted menu-bar item search of Menu Capture on a 3840x2160 screen
// copy served from memory, whose menu bar holds no item, so that every pixel
// detector runs to its end; against one plain read of the menu-bar strip's
// rows in the same run. Goal: at most twice the plain read.
#include "capture/CaptureState.h"
#include "capture/DesktopMenuCapture.h"
#include "capture/GrabSources.h"
#include "capture/MenuCaptureState.h"
#include "capture/MenuDesktop.h"
#include "settings/DisplayMetrics.h"

#include <benchmark/benchmark.h>

#include <QImage>

using platform::Point;
using platform::Rect;
using platform::WindowId;

namespace {

constexpr int kWidth = 3840, kHeight = 2160;
constexpr WindowId kWindow = 1;
const Rect kFrame{0, 0, kWidth, kHeight};
const Rect kClient{4, 30, kWidth - 4, kHeight - 4};
constexpr int kMenuHeight = 22;
const Point kClick{kWidth / 2, kClient.top + kMenuHeight / 2};

// A maximised window whose menu bar is plain; every copy is the same image.
class MemoryDesktop final : public MenuDesktop {
public:
    MemoryDesktop() : m_screen(kWidth, kHeight, QImage::Format_RGB32) { m_screen.fill(0xFFEFEFEF); }
    std::vector<WindowId> MenuWindows() override { return {}; }
    WindowId WindowAt(Point) override { return kWindow; }
    bool IsDesktop(WindowId) override { return false; }
    std::optional<Rect> WindowRect(WindowId) override { return kFrame; }
    std::optional<Rect> ClientRect(WindowId) override { return kClient; }
    bool IsMinimized(WindowId) override { return false; }
    std::optional<platform::AccessibleMenuBar> MenuBarOf(WindowId) override { return std::nullopt; }
    QImage Grab(const Rect&) override { return m_screen; }
    MenuColors Colors() override { return {0xFF808080, 0xFFFFFFFF, 0xFF3070C0}; }
    int MenuHeight() override { return kMenuHeight; }

    const QImage& screen() const { return m_screen; }

private:
    QImage m_screen;
};

class NoCompletion final : public GrabSources {
public:
    const QImage* FrozenScreen() const override { return nullptr; }
    std::vector<Point> FreehandPoints() const override { return {}; }
    int CompleteCapture() const override { return 0; }
};

void DetectMenuBarItemOnAPlainBar(benchmark::State& state)
{
    g_DisplayMetrics.virtualScreen = kFrame;
    g_hForegroundWnd = kWindow;
    MemoryDesktop desktop;
    const NoCompletion sources;
    DesktopMenuCapture capture(desktop,
                               {[](Point& at) {
                                    at = kClick;
                                    return true;
                                },
                                [] {}},
                               sources);
    for (auto _ : state) {
        capture.DetectMenuBarItem();
        benchmark::DoNotOptimize(g_rcMenuItem);
    }
    if (!g_rcMenuItem.isEmpty() || g_rcMenuBarStrip.isEmpty())
        state.SkipWithError("the plain bar gave an item, or no strip was searched");
}

void ReadTheStripRowsOnce(benchmark::State& state)
{
    const MemoryDesktop desktop;
    const QImage& screen = desktop.screen();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int y = kClient.top; y < kClient.top + kMenuHeight; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
            for (int x = kClient.left; x < kClient.right; ++x)
                sum += row[x];
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(DetectMenuBarItemOnAPlainBar)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadTheStripRowsOnce)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
