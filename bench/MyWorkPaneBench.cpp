// Repainting the My Work pane: a pane 300 x 1000 showing a store of 100
// records in 100-pixel rows, one of them hot with its information box,
// against drawing the same visible thumbnails alone into the same buffer.

#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "settings/MyWorkOptions.h"
#include "shell/mywork/XImageBarCtrl.h"
#include "shell/mywork/XMyWorkStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRecords = 100;
constexpr time_t kNow = 1780000000;

// A store of 100 records from the last hour, each a 1600 x 900 picture.
struct PaneFixture {
    PaneFixture()
    {
        platform::setUserSettings(platform::SettingsStore::inMemory());
        const QString folder = dir.filePath("ImageDB");
        QDir().mkpath(folder);
        QImage picture(1600, 900, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 1600, 900);
        gradient.setColorAt(0, Qt::darkBlue);
        gradient.setColorAt(1, Qt::yellow);
        painter.fillRect(picture.rect(), gradient);
        painter.end();
        QByteArray records;
        for (int id = kRecords; id >= 1; --id) {
            const QString stem = folder + u'/' + QString::number(id);
            picture.save(stem + ".jpg", "JPEG");
            QFile document(stem + ".qvd");
            document.open(QIODevice::WriteOnly);
            records += QStringLiteral("<RE><a>%1</a><b>%2</b><c>%1.qvd</c><d>%1.jpg</d><e>Shot %1</e><f>%2</f></RE>")
                           .arg(id)
                           .arg(qint64(kNow - id))
                           .toUtf8();
        }
        QFile index(folder + "/ImageDB.XML");
        index.open(QIODevice::WriteOnly);
        index.write("<DB><a>0</a><c>" + QByteArray::number(kRecords) + "</c>" + records + "</DB>");
        index.close();
        store = std::make_unique<XMyWorkStore>(platform::userSettings(), options, nullptr, [] { return kNow; });
        store->LoadMyWork(folder);
        pane = std::make_unique<XImageBarCtrl>(options);
        pane->SetStore(store.get());
        pane->ApplyTheme(0);
        pane->resize(300, 1000);
        pane->show();
        const QPoint hot(150, 2 + 25 + 3 * 100 + 50);
        QMouseEvent move(QEvent::MouseMove, hot, pane->viewport()->mapToGlobal(hot), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pane->viewport(), &move);
    }

    QTemporaryDir dir;
    MyWorkOptions options;
    platform::MessageRecorder messages;
    std::unique_ptr<XMyWorkStore> store;
    std::unique_ptr<XImageBarCtrl> pane;
};

// Made inside the application and gone before it is.
PaneFixture* g_fixture = nullptr;

PaneFixture& Fixture()
{
    return *g_fixture;
}

// The whole pane painted again as the screen shows it, as when the hover
// moves: the rows that did not change are kept from the last paint.
void BM_PaneRepaint(benchmark::State& state)
{
    PaneFixture& fixture = Fixture();
    QImage frame(fixture.pane->viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        fixture.pane->viewport()->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_PaneRepaint)->Unit(benchmark::kMicrosecond);

// The same after every row has moved: scrolled by a row up or down each time.
void BM_PaneRepaintScrolled(benchmark::State& state)
{
    PaneFixture& fixture = Fixture();
    QScrollBar* bar = fixture.pane->verticalScrollBar();
    QImage frame(fixture.pane->viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        bar->setValue(bar->value() == 0 ? 100 : 0);
        fixture.pane->viewport()->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    bar->setValue(0);
}
BENCHMARK(BM_PaneRepaintScrolled)->Unit(benchmark::kMicrosecond);

// The visible thumbnails alone, each smoothly scaled into its place.
void BM_ThumbnailsAlone(benchmark::State& state)
{
    PaneFixture& fixture = Fixture();
    const QRect client = fixture.pane->viewport()->rect();
    QImage frame(client.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int item = 0, top = 2 + 25; top < client.height(); ++item, top += 100) {
            const XStoredImage* record = fixture.store->GetGroupItem(0, item);
            const QRect row(3, top, client.width() - 6, 100);
            painter.drawImage(
                XImageBarCtrl::PlaceThumbnail(row, false, record->thumbnailWidth(), record->thumbnailHeight(), 0),
                record->thumbnail());
        }
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_ThumbnailsAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PaneFixture fixture;
    g_fixture = &fixture;
    benchmark::RunSpecifiedBenchmarks();
    g_fixture = nullptr;
    benchmark::Shutdown();
    return 0;
}
