/*
 * Carries print jobs onto a QPrinter and translates between the stored device mode and Qt's page
 * and printer settings. ForQueue builds a target with a mode already applied; a job then runs
 * through Begin, drawing with NewPage between pages, and End or Abort. The painter's active state
 * tells End whether a job is open.
 */
#include "platform/print/PrinterTarget.h"

#include <QMarginsF>
#include <QPageSize>

#include <algorithm>

namespace platform {

// Lengths go from hundredths of a millimetre to millimetres, so 21590 becomes 215.9. If either
// page dimension is zero or less, the printer keeps both its page size and its margins.
void ApplyDevMode(QPrinter& printer, const DevMode& mode)
{
    if (mode.paperWidth > 0 && mode.paperLength > 0) {
        const QSizeF size(mode.paperWidth / 100.0, mode.paperLength / 100.0);
        printer.setPageSize(QPageSize(size, QPageSize::Millimeter, mode.mediaName, QPageSize::FuzzyMatch));
        const auto& m = mode.margins;
        printer.setPageMargins(QMarginsF(m[0] / 100.0, m[1] / 100.0, m[2] / 100.0, m[3] / 100.0),
                               QPageLayout::Millimeter);
    }
    printer.setPageOrientation(mode.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(mode.copies);
    printer.setDuplex(mode.duplex == DMDUP_VERTICAL     ? QPrinter::DuplexLongSide
                      : mode.duplex == DMDUP_HORIZONTAL ? QPrinter::DuplexShortSide
                                                        : QPrinter::DuplexNone);
    printer.setColorMode(mode.color == DMCOLOR_MONOCHROME ? QPrinter::GrayScale : QPrinter::Color);
    // Zero and negative codes such as DMRES_HIGH are not dpi values; with them the printer keeps
    // the resolution it has.
    if (mode.resolution > 0)
        printer.setResolution(mode.resolution);
}

DevMode ReadDevMode(const QPrinter& printer)
{
    DevMode mode;
    const QPageLayout layout = printer.pageLayout();
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    mode.mediaName = layout.pageSize().key();
    // Adding 0.5 before the truncating cast rounds to nearest, so a product of 21589.99 still
    // gives 21590.
    mode.paperWidth = int32_t(size.width() * 100 + 0.5);
    mode.paperLength = int32_t(size.height() * 100 + 0.5);
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    mode.margins = {int32_t(m.left() * 100 + 0.5), int32_t(m.top() * 100 + 0.5), int32_t(m.right() * 100 + 0.5),
                    int32_t(m.bottom() * 100 + 0.5)};
    mode.orientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // Clamping before the cast keeps the count within int16_t and within the 1 to 9999 range.
    mode.copies = int16_t(std::clamp(printer.copyCount(), 1, int(DevMode::kMaxCopies)));
    mode.duplex = printer.duplex() == QPrinter::DuplexLongSide    ? DMDUP_VERTICAL
                  : printer.duplex() == QPrinter::DuplexShortSide ? DMDUP_HORIZONTAL
                                                                  : DMDUP_SIMPLEX;
    mode.color = printer.colorMode() == QPrinter::GrayScale ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR;
    mode.printerName = printer.printerName();
    return mode;
}

// The painter is declared after the printer, so it is destroyed first, while its device still
// exists.
PrinterTarget::PrinterTarget(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

std::unique_ptr<PrinterTarget> PrinterTarget::ForQueue(const DevMode& mode)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The queue is chosen first, so that the mode is applied to that printer.
    printer->setPrinterName(mode.printerName);
    ApplyDevMode(*printer, mode);
    return std::make_unique<PrinterTarget>(std::move(printer));
}

QSize PrinterTarget::PageSizePixels() const
{
    return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).size();
}

int PrinterTarget::Resolution() const
{
    return m_printer->resolution();
}

bool PrinterTarget::Begin(const QString& documentName)
{
    m_printer->setDocName(documentName);
    return m_painter.begin(m_printer.get());
}

bool PrinterTarget::NewPage()
{
    return m_printer->newPage();
}

void PrinterTarget::Abort()
{
    // The abort comes before the painter ends, because ending the painter is what normally
    // completes a job.
    m_printer->abort();
    if (m_painter.isActive())
        m_painter.end();
}

int PrinterTarget::End()
{
    if (!m_painter.isActive())
        return SP_ERROR;
    // The state is read after the painter has ended, so an error raised while finishing the job is
    // reported too.
    return m_painter.end() && m_printer->printerState() != QPrinter::Error ? 1 : SP_ERROR;
}

}  // namespace platform
