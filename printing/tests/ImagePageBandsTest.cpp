#include "imaging/XImage.h"
#include "printing/ImagePageBands.h"
#include "printing/PrintBands.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/XDialogPrinting.h"
#include "printing/tests/support/ImagePageTarget.h"
#include "printing/tests/support/PrintJobFixture.h"
#include "printing/tests/support/RecordingPrintTarget.h"
#include "printing/tests/support/TestImages.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>

namespace {

// The page a printer gets: the bands as recorded, drawn one by one in order.
QImage bandsOneByOne(const XImage& image, PrintScale scale, QPoint at, QSize pageSize)
{
    RecordingPrintTarget recorder(pageSize);
    recorder.Begin(QString());
    PrintImageBands(recorder, image, scale, at, 0, 0, image.m_nWidth, image.m_nHeight);
    recorder.End();
    QImage page = WhitePage(pageSize);
    QPainter painter(&page);
    for (const RecordingPrintTarget::Image& band : recorder.images())
        painter.drawImage(band.target, band.image, band.source);
    return page;
}

// On a page in memory the bands are drawn side by side on several threads.
// The page must come out as when they are drawn one by one: every depth,
// scales that put band edges between page pixels so neighbours overlap,
// scales above and below 1, row groups of a tall strip, and an image that
// starts left of the page.
TEST(ImagePageBands, BandsDrawnTogetherLandAsWhenDrawnOneByOne)
{
    struct Case {
        int bits;
        QSize image;
        PrintScale scale;
        QPoint at;
    };
    const Case cases[] = {
        {24, {600, 2000}, {0.37, 0.41}, {7, 11}}, {24, {600, 2000}, {1.73, 0.29}, {-5, 3}},
        {24, {3, 200000}, {5.3, 0.013}, {2, 1}},  {8, {2000, 2000}, {0.53, 0.47}, {3, 3}},
        {4, {4000, 2000}, {0.29, 0.31}, {1, 2}},  {1, {8000, 2000}, {0.07, 0.11}, {5, 4}},
        {8, {2000, 2000}, {1.19, 0.23}, {0, 0}},
    };
    for (const Case& c : cases) {
        const uint32_t mask = c.bits == 24 ? 0xFFFFFF : (1u << c.bits) - 1;
        auto image = MakeDibImage(c.image.width(), c.image.height(), c.bits, 96, [mask](int x, int y) {
            return uint32_t(x * 0x010307 + y * 0x0B0503 + (x ^ y)) & mask;
        });
        const QSize pageSize(int(c.scale.x * c.image.width()) + 20, int(c.scale.y * c.image.height()) + 20);
        const std::vector<PlacedBand> bands =
            PlaceBands(c.bits, c.scale, c.at, 0, 0, c.image.width(), c.image.height());
        ASSERT_GE(bands.size(), 4u) << c.bits << " bits";

        g_PrintState.printPixelsTotal = int64_t(c.image.width()) * c.image.height();
        g_PrintState.printPixelsDone = 0;
        QImage page = WhitePage(pageSize);
        QPainter painter(&page);
        ASSERT_TRUE(DrawBandsOnImagePage(painter, *image, bands)) << c.bits << " bits";
        painter.end();
        int64_t sent = 0;
        for (const PlacedBand& band : bands)
            sent += int64_t(band.columns) * band.rows;
        EXPECT_EQ(g_PrintState.printPixelsDone, sent) << "every band counts, as when drawn one by one";

        EXPECT_EQ(page, bandsOneByOne(*image, c.scale, c.at, pageSize))
            << c.bits << " bits, " << c.image.width() << "x" << c.image.height() << " at "
            << qPrintable(QString::number(c.scale.x)) << "x" << qPrintable(QString::number(c.scale.y));
    }
}

// A painter that transforms or clips would draw differently from painters of
// its own over the page memory: such a page gets the bands one by one.
TEST(ImagePageBands, APainterThatTransformsOrClipsKeepsTheBandsOneByOne)
{
    auto image = MakeDibImage(600, 2000, 24, 96, [](int x, int y) { return uint32_t(x * 7 + y); });
    const std::vector<PlacedBand> bands = PlaceBands(24, {0.5, 0.5}, {0, 0}, 0, 0, 600, 2000);
    QImage page = WhitePage({400, 1100});
    QPainter painter(&page);
    painter.scale(0.5, 0.5);
    EXPECT_FALSE(DrawBandsOnImagePage(painter, *image, bands));
    painter.resetTransform();
    painter.setClipRect(0, 0, 100, 100);
    EXPECT_FALSE(DrawBandsOnImagePage(painter, *image, bands));
    EXPECT_EQ(page, WhitePage({400, 1100})) << "nothing is drawn";
}

// Holds every drawing thread at the band it comes to until the print stops;
// the first thread to come does `first` beforehand. A print that never
// stops has its threads let go after a few seconds, to fail, not hang.
class HeldBands {
public:
    explicit HeldBands(std::function<void()> first)
        : m_previous(SetBandWatch([this, first = std::move(first)](const PlacedBand&, std::stop_token stopping) {
              if (!m_came.exchange(true))
                  first();
              std::unique_lock<std::mutex> hold(m_lock);
              m_never.wait_for(hold, stopping, std::chrono::seconds(5), [] { return false; });
          }))
    {
    }
    ~HeldBands() { SetBandWatch(std::move(m_previous)); }
    HeldBands(const HeldBands&) = delete;
    HeldBands& operator=(const HeldBands&) = delete;

private:
    std::atomic<bool> m_came = false;
    std::mutex m_lock;
    std::condition_variable_any m_never;
    BandWatch m_previous;
};

void onGuiThread(std::function<void()> call)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

// The pixels of a page that are no longer white.
int drawnPixels(const QImage& page)
{
    int drawn = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            drawn += page.pixel(x, y) != qRgb(255, 255, 255);
    return drawn;
}

class ThreadedPrintJob : public PrintJobFixture {};

// Cancel while the threads draw: no band is drawn after it, and the job is
// given up without a word, as when the bands go one by one.
TEST_F(ThreadedPrintJob, CancelDrawsNoFurtherBandAndAbortsWithoutMessage)
{
    auto image = MakeSolidImage(600, 2000, 300, 0x00FF00);
    QImage page = WhitePage({700, 2100});
    ImagePageTarget target(page);
    m_printers.SetTargetFactory([&](const platform::DevMode&) { return BorrowPrintTarget(target); });
    PrintOneSettings& options = g_PrintSettings.printOne;
    options.headerWithImage = options.footerWithImage = options.noteWithImage = 0;
    const HeldBands held([] { onGuiThread([] { g_PrintState.printingDialog->reject(); }); });

    EXPECT_EQ(m_job.PrintImage(image.get(), 2, 0), 1);

    EXPECT_TRUE(target.aborted());
    EXPECT_TRUE(m_messages.ids().isEmpty());
    EXPECT_EQ(drawnPixels(page), 0) << "a band was drawn after the cancel";
}

// Memory running out on a drawing thread or on the GUI thread stops every
// thread before its next band, and the failure reaches the caller once the
// threads are gone.
TEST(ImagePageBands, AFailureOnAnyThreadDrawsNoFurtherBandAndReachesTheCaller)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
    };
    const Case cases[] = {
        {"a band's pixels", [] { throw std::bad_alloc(); }},
        {"the GUI thread", [] { onGuiThread([] { throw std::bad_alloc(); }); }},
    };
    auto image = MakeSolidImage(600, 2000, 96, 0x00FF00);
    const std::vector<PlacedBand> bands = PlaceBands(24, {1, 1}, {0, 0}, 0, 0, 600, 2000);
    for (const Case& c : cases) {
        QImage page = WhitePage({600, 2000});
        QPainter painter(&page);
        {
            const HeldBands held(c.fail);
            EXPECT_THROW(DrawBandsOnImagePage(painter, *image, bands), std::bad_alloc) << c.name;
        }
        painter.end();
        EXPECT_EQ(drawnPixels(page), 0) << "a band was drawn after the failure of " << c.name;
    }
}

}  // namespace
