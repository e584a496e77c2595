// Printing a 6000 x 4000 24-bit image in bands against one drawImage of the
// whole image, on a 300-dpi Letter page held in a QImage and on a PDF
// QPrinter writing to a file. The goal is at most 1.5 times the reference.
// A fresh page's memory is committed by its first writes, which costs more
// than the drawing itself and which both Qt, for one big image, and the
// bands, drawn side by side on a page in memory, spread over several
// threads; the page kept from run to run shows the drawing alone.
#include "imaging/XImage.h"
#include "platform/print/PrinterTarget.h"
#include "printing/PrintBands.h"
#include "printing/PrintState.h"
#include "printing/tests/support/ImagePageTarget.h"

#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstring>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
const QSize kLetter300(2550, 3300);
// The whole image across the page.
const PrintScale kScale{2550.0 / kWidth, 2550.0 / kWidth};

XImage& picture()
{
    static const std::unique_ptr<XImage> image = [] {
        auto i = std::make_unique<XImage>();
        i->m_nWidth = kWidth;
        i->m_nHeight = kHeight;
        i->m_nBitsPerPixel = 24;
        i->m_nXResolution = i->m_nYResolution = 96;
        i->AllocHeader();
        i->m_hDibBits = platform::MemoryBlock::allocate(size_t(i->GetBitsSize()));
        for (int y = 0; y < kHeight; ++y) {
            uint8_t* p = i->GetDibRow(y);
            for (int x = 0; x < kWidth; ++x, p += 3) {
                p[0] = uint8_t(x * 7 + y);
                p[1] = uint8_t(y * 3);
                p[2] = uint8_t(x ^ y);
            }
        }
        return i;
    }();
    return *image;
}

// The same pixels as one top-down image, made once.
const QImage& wholeImage()
{
    static const QImage whole = [] {
        const XImage& i = picture();
        QImage w(kWidth, kHeight, QImage::Format_BGR888);
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(w.scanLine(y), i.GetDibRow(y), size_t(3 * kWidth));
        return w;
    }();
    return whole;
}

std::unique_ptr<platform::PrintTarget> pdfTarget(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setResolution(300);
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    return std::make_unique<platform::PrinterTarget>(std::move(printer));
}

QImage& keptPage()
{
    static QImage page = [] {
        QImage p(kLetter300, QImage::Format_RGB32);
        p.fill(Qt::white);
        return p;
    }();
    return page;
}

std::unique_ptr<platform::PrintTarget> makeTarget(int kind, const QTemporaryDir& dir)
{
    if (kind == 0)
        return std::make_unique<ImagePageTarget>(kLetter300);
    if (kind == 2)
        return std::make_unique<ImagePageTarget>(keptPage());
    return pdfTarget(dir.filePath(QStringLiteral("bench.pdf")));
}

void PrintImageBandsOnPage(benchmark::State& state)
{
    XImage& image = picture();
    g_PrintState.printImage = &image;
    g_PrintState.printPixelsTotal = int64_t(kWidth) * kHeight;
    const QTemporaryDir dir;
    for (auto _ : state) {
        const auto target = makeTarget(int(state.range(0)), dir);
        target->Begin(QStringLiteral("bench"));
        g_PrintState.printPixelsDone = 0;
        PrintImageBands(*target, image, kScale, QPoint(0, 0), 0, 0, kWidth, kHeight);
        target->End();
    }
}

void DrawWholeImageOnPage(benchmark::State& state)
{
    const QImage& whole = wholeImage();
    const QTemporaryDir dir;
    const QRect destination(0, 0, int(kScale.x * kWidth), int(kScale.y * kHeight));
    for (auto _ : state) {
        const auto target = makeTarget(int(state.range(0)), dir);
        target->Begin(QStringLiteral("bench"));
        target->Painter().drawImage(destination, whole);
        target->End();
    }
}

// Argument 0: a fresh page in memory; 1: the PDF file; 2: the page in memory
// kept from run to run.
BENCHMARK(PrintImageBandsOnPage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawWholeImageOnPage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
