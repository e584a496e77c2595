// Filling the explorer tree with a large folder, against Qt's own listing of
// the same folder in the same run.
#include "settings/ExplorerSettings.h"
#include "settings/FileDialogState.h"
#include "shell/explorer/XExplorerCtrl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

namespace {

// 20,000 entries: 5,000 pictures, 500 folders and 14,500 other files.
const QTemporaryDir& bigFolder()
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto d = std::make_unique<QTemporaryDir>();
        for (int i = 0; i < 5000; ++i)
            (void)QFile(d->filePath(QStringLiteral("shot%1.png").arg(i))).open(QIODevice::WriteOnly);
        for (int i = 0; i < 500; ++i)
            QDir(d->path()).mkdir(QStringLiteral("folder%1").arg(i));
        for (int i = 0; i < 14500; ++i)
            (void)QFile(d->filePath(QStringLiteral("note%1.txt").arg(i))).open(QIODevice::WriteOnly);
        return d;
    }();
    return *dir;
}

// Opening the folder in the tree: read two levels deep, every item made.
void BM_ExplorerFillFolder(benchmark::State& state)
{
    ExplorerSettings settings;
    settings.showDesktop = settings.showPictures = settings.showDownloads = 0;
    settings.folders.computerName = QStringLiteral("bench");
    settings.folders.documentsName = QStringLiteral("Big");
    settings.folders.documentsPath = bigFolder().path();
    FileDialogState formats;
    XExplorerCtrl tree(settings, formats, {});
    std::jthread(tree.StartFill()).join();
    QCoreApplication::processEvents();
    QTreeWidgetItem* big = tree.RootItem()->child(0);
    for (auto _ : state) {
        big->setExpanded(false);
        big->setExpanded(true);
        benchmark::DoNotOptimize(big->childCount());
    }
}
BENCHMARK(BM_ExplorerFillFolder)->Unit(benchmark::kMillisecond);

void BM_QDirEntryInfoList(benchmark::State& state)
{
    QDir dir(bigFolder().path());
    for (auto _ : state)
        benchmark::DoNotOptimize(dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size());
}
BENCHMARK(BM_QDirEntryInfoList)->Unit(benchmark::kMillisecond);

}  // namespace
