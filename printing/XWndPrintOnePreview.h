#pragma once

#include "printing/PrintPreviewLink.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <optional>

class XImage;
class XPrinterSettings;
class XPropertySheetPrintOne;
struct PrintOneSettings;

// The printed page of the print-one sheet, drawn to scale with printer pixels
// as logical units: the image where it lands, its note, header and footer,
// or in settings-only mode a placeholder as large as the screen. The printer's
// page and resolution are kept from the last time a printer could be made,
// so a printer that goes away leaves the page as it was.
class XWndPrintOnePreview final : public QWidget, public PrintPreviewLink {
public:
    // The printer's page, orientation aside.
    struct PrinterMetrics {
        int shortSide = 0;
        int longSide = 0;
        int dpi = 0;
    };

    explicit XWndPrintOnePreview(XPropertySheetPrintOne& sheet, QWidget* parent);

    // A printer for the orientation (1 copy); false when none can be made,
    // which keeps the last page.
    bool UpdatePageMetrics(XPrinterSettings& printers, int orient);
    bool HasPrinter() const { return m_bHasPrinter; }
    const std::optional<PrinterMetrics>& Metrics() const { return m_metrics; }
    void SetPageCounter(QWidget* counter) { m_pCounter = counter; }

    // The whole preview at the widget's size; the paint event draws its
    // frame through it, and tests draw through it on a recording target.
    void Paint(QPainter& painter);
    // The page in preview pixels, and in printer pixels.
    QRect PageRect() const;
    QRect PageRectOnPrinter() const;
    // The image's place in preview pixels.
    QRect ComputeImageRect() const;
    // Where the note goes, in printer pixels.
    QRect ComputeNoteRect() const;
    // The pages the print job makes with the sheet's values.
    int CountPages() const;

    void InvalidatePreview() override;
    void RedrawHeaderBand() override;
    void RedrawFooterBand() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Mapping {
        QSize window;    // printer pixels
        QSize viewport;  // preview pixels
    };

    // Marks the frame for drawing again and repaints the area from it.
    void invalidate(const QRect& area);
    int drawable() const { return width() - 4; }
    int margin() const;
    int unitsPerPixel() const;
    int orient() const;
    Mapping mapping() const;
    QSize printerPage() const;
    PrintOneSettings sheetSettings() const;
    QRect toPrinter(const QRect& pixels) const;
    QRect toPixels(const QRect& printer) const;
    QRect headerBand() const;
    QRect footerBand() const;

    void drawPage(QPainter& painter, const QRect& page) const;
    void drawImage(QPainter& painter, XImage& image, const QRect& place);
    void drawPlaceholder(QPainter& painter, const QRect& place) const;
    void drawNote(QPainter& painter) const;
    void drawBand(QPainter& painter, const QRect& band, bool header);

    XPropertySheetPrintOne& m_sheet;
    std::optional<PrinterMetrics> m_metrics;
    bool m_bHasPrinter = false;
    QWidget* m_pCounter = nullptr;
    // The image scaled to its place, made again only when the image or the
    // place changes.
    QImage m_scaled;
    const XImage* m_pScaledFrom = nullptr;
    QSize m_scaledSourceSize;
    // The whole preview as last drawn; repaints that change nothing (the
    // sheet uncovered, the counter redrawn) copy from it.
    QImage m_frame;
    bool m_bFrameStale = true;
    // Where the bands were last drawn, in preview pixels.
    QRect m_lastHeaderBand;
    QRect m_lastFooterBand;
};
