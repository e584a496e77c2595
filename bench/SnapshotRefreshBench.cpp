// What the snapshot buttons cost on every 100 ms tick while the active window
// stays: RefreshSnapshotButtons with an unchanged host, against one
// XGetWindowProperty round trip in the same program (the ratio is the
// measure; the goal is at most 5). A tick asks the server four questions
// (the active window, its frame's place, its state, its frame extents) and
// sends no pixels. Run under the harness:
//   scripts/harness/with-display <dir> bench/bench_snapshot_refresh
#include "capture/LiveSnapshotButtons.h"
#include "platform/x11/X11Connection.h"
#include "settings/SnapshotButtonSettings.h"

#include <QProcess>
#include <QThread>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

namespace {

QString xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(15000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// An active xterm carrying the strip for the life of the object.
struct ActiveXterm {
    ActiveXterm()
    {
        process.start(QStringLiteral("xterm"), {QStringLiteral("-title"), QStringLiteral("bench-strip-host"),
                                                QStringLiteral("-e"), QStringLiteral("sleep"), QStringLiteral("600")});
        process.waitForStarted(5000);
        const QString window = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
                                        QStringLiteral("bench-strip-host")})
                                   .section(QLatin1Char('\n'), 0, 0);
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    }
    ~ActiveXterm()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    QProcess process;
};

void RefreshWithUnchangedHost(benchmark::State& state)
{
    platform::X11Connection& x = platform::X11Connection::shared();
    if (!x.isOpen()) {
        state.SkipWithError("no display");
        return;
    }
    ActiveXterm xterm;
    g_SnapshotButtonSettings = SnapshotButtonSettings{};
    g_SnapshotButtonSettings.buttonSize = 0;
    g_SnapshotButtonsOn = true;
    SnapshotButtonLinks links;
    links.mainWindow = [] { return platform::WindowId(0); };
    links.removeTrayIcon = links.showTrayIcon = [] {};
    links.passSnapRect = [](const platform::Rect&) {};
    links.captionButton = [] { return 19; };
    LiveSnapshotButtons buttons(x, links);
    buttons.Rebuild();
    buttons.Refresh(true);
    if (buttons.HostWindow() == 0) {
        state.SkipWithError("no host");
        return;
    }
    const int drawn = buttons.window().pictureUploads();
    for (auto _ : state)
        buttons.Refresh(true);
    state.counters["uploads"] = buttons.window().pictureUploads() - drawn;
}

void OnePropertyRoundTrip(benchmark::State& state)
{
    platform::X11Connection& x = platform::X11Connection::shared();
    if (!x.isOpen()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(x.property32(x.root(), "_NET_ACTIVE_WINDOW", XA_WINDOW, 1));
}

}  // namespace

BENCHMARK(RefreshWithUnchangedHost)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(OnePropertyRoundTrip)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
