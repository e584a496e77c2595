#include "printing/ImagePageBands.h"

#include "printing/BandPixels.h"
#include "printing/PrintBands.h"
#include "printing/PrintProgress.h"
#include "printing/PrintState.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace {

BandWatch g_bandWatch;

// A painter that draws straight into the memory of an image, unclipped and
// untransformed: other painters over the same memory draw the same pixels.
QImage* plainPage(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (!painter.isActive() || !device || device->devType() != QInternal::Image || !painter.paintEngine() ||
        painter.paintEngine()->type() != QPaintEngine::Raster || !painter.deviceTransform().isIdentity() ||
        painter.hasClipping() || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0)
        return nullptr;
    auto* page = static_cast<QImage*>(device);
    return page->isDetached() && page->devicePixelRatio() == 1.0 ? page : nullptr;
}

// The rows of a column of bands repeat in every column.
int groupsPerColumn(const std::vector<PlacedBand>& bands)
{
    size_t groups = 1;
    while (groups < bands.size() && bands[groups].x == bands.front().x)
        ++groups;
    return int(groups);
}

// Each band keeps the page columns from its left edge to the next band's in
// its row group; the part beyond is what the later bands paint over, as long
// as no band reaches further right than the next.
std::vector<QRect> ownColumns(const std::vector<PlacedBand>& bands, int groups)
{
    std::vector<QRect> owned(bands.size());
    for (size_t i = 0; i < bands.size(); ++i) {
        const QRect& target = bands[i].target;
        if (i + groups >= bands.size()) {
            owned[i] = target;
            continue;
        }
        const QRect& next = bands[i + groups].target;
        if (next.x() < target.x() || target.x() + target.width() > next.x() + next.width())
            return {};
        owned[i] = QRect(target.x(), target.y(), next.x() - target.x(), target.height());
    }
    return owned;
}

// A fresh page's memory is committed by its first writes, which cost more
// than the drawing. All threads would fault the same pages at once, since
// every band runs down every row; each commits its own share of the rows
// first instead, without writing to them.
void commitRows(const QImage& page, uchar* memory, QRect area, int part, int parts)
{
    const int first = area.top() + int(int64_t(area.height()) * part / parts);
    const int end = area.top() + int(int64_t(area.height()) * (part + 1) / parts);
    if (first >= end)
        return;
    const qsizetype pixelBytes = page.depth() / 8;
    const auto pageBytes = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<uintptr_t>(memory + first * page.bytesPerLine() + area.left() * pixelBytes);
    const auto to =
        reinterpret_cast<uintptr_t>(memory + (end - 1) * page.bytesPerLine() + (area.right() + 1) * pixelBytes);
    const uintptr_t start = from & ~(pageBytes - 1);
    // A kernel without it leaves the faults to the drawing.
    madvise(reinterpret_cast<void*>(start), to - start, MADV_POPULATE_WRITE);
}

}  // namespace

BandWatch SetBandWatch(BandWatch watch)
{
    return std::exchange(g_bandWatch, std::move(watch));
}

bool DrawBandsOnImagePage(QPainter& painter, const XImage& image, const std::vector<PlacedBand>& bands)
{
    const int threads = std::min(QThread::idealThreadCount(), int(bands.size()));
    QImage* page = plainPage(painter);
    if (threads < 2 || !page)
        return false;
    const std::vector<QRect> owned = ownColumns(bands, groupsPerColumn(bands));
    if (owned.empty())
        return false;

    uchar* memory = page->bits();
    const QPainter::RenderHints hints = painter.renderHints();
    // Neighbouring bands on one thread share the page's cache lines at their
    // edges; claiming a few at a time keeps most edges within one thread.
    const size_t run = std::max<size_t>(1, bands.size() / (4 * size_t(threads)));
    std::atomic<size_t> next = 0;
    std::stop_source stopping;
    const BandWatch watch = g_bandWatch;
    std::mutex lock;
    std::condition_variable finished;
    int64_t pixelsDone = 0;
    size_t bandsDone = 0;
    int running = threads;
    std::exception_ptr failure;
    QRect area;
    for (const PlacedBand& band : bands)
        area |= band.target;
    area &= page->rect();
    const auto drawClaimedBands = [&](int part) {
        // Made on the thread, so its memory comes from the thread's own heap.
        BandPixels pixels(image, bands);
        QImage view(memory, page->width(), page->height(), page->bytesPerLine(), page->format());
        QPainter own(&view);
        if (!own.isActive())
            return;  // the other threads take every band
        own.setRenderHints(hints);
        if (!area.isEmpty())
            commitRows(*page, memory, area, part, threads);
        for (size_t first = next.fetch_add(run); first < bands.size() && !stopping.stop_requested();
             first = next.fetch_add(run)) {
            const size_t end = std::min(first + run, bands.size());
            int64_t done = 0;
            size_t i = first;
            for (; i < end; ++i) {
                const PlacedBand& band = bands[i];
                if (watch)
                    watch(band, stopping.get_token());
                // Like a print drawn band by band, a stopped one draws no further band.
                if (stopping.stop_requested())
                    break;
                if (!owned[i].isEmpty()) {
                    own.setClipRect(owned[i]);
                    own.drawImage(band.target, pixels.take(band), QRect(0, 0, band.columns, band.rows));
                }
                done += int64_t(band.columns) * band.rows;
            }
            const std::lock_guard<std::mutex> hold(lock);
            pixelsDone += done;
            bandsDone += i - first;
            finished.notify_one();
        }
    };
    const auto work = [&](int part) {
        std::exception_ptr thrown;
        try {
            drawClaimedBands(part);
        } catch (...) {
            thrown = std::current_exception();
            stopping.request_stop();
        }
        const std::lock_guard<std::mutex> hold(lock);
        if (thrown && !failure)
            failure = thrown;
        --running;
        finished.notify_one();
    };

    std::vector<std::jthread> workers;
    // However this is left, no worker starts another band before it is joined.
    const auto stopWorkers = qScopeGuard([&] { stopping.request_stop(); });
    for (int t = 0; t < threads; ++t) {
        try {
            workers.emplace_back(work, t);
        } catch (const std::system_error&) {
            const std::lock_guard<std::mutex> hold(lock);
            running -= threads - t;  // the threads that did start take every band
            break;
        }
    }
    for (bool over = false; !over;) {
        std::unique_lock<std::mutex> hold(lock);
        const auto overNow = [&] { return bandsDone == bands.size() || running == 0; };
        finished.wait_for(hold, std::chrono::milliseconds(20), overNow);
        over = overNow();
        const int64_t pixels = std::exchange(pixelsDone, 0);
        hold.unlock();
        PumpPrintMessages();
        AdvancePrintProgress(pixels);
        if (g_PrintState.printCancel) {
            stopping.request_stop();
            break;
        }
    }
    workers.clear();
    if (failure)
        std::rethrow_exception(failure);
    // False when no thread could paint, so nothing was drawn.
    return next > 0;
}
