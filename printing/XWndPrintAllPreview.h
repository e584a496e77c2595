#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/LogFont.h"
#include "printing/PreviewPageMetrics.h"
#include "printing/PrintAllLayout.h"
#include "printing/PrintPreviewLink.h"
#include "printing/PrintSettings.h"

#include <QPixmap>
#include <QWidget>

#include <optional>
#include <vector>

class XPrinterSettings;
class XPropertyPageHeaderFooter;
class XPropertyPagePrintAll;

// Pages the print list needs in the preview's layout; the page counter of
// the print-all sheet shows it.
extern int g_nPrintAllPages;

// The first page of a print-all run: the print list's images in their
// cells, the optional cell grid and the header and footer bands. An image
// dragged to another cell moves there in the list; dropped off the page, it
// leaves the list once the user agrees (the image itself stays the
// caller's).
class XWndPrintAllPreview final : public QWidget, public PrintPreviewLink {
public:
    XWndPrintAllPreview(XPrinterSettings& printers, QWidget* parent = nullptr);

    // The pages whose current values the preview shows.
    void SetPages(const XPropertyPagePrintAll* printAll, const XPropertyPageHeaderFooter* header,
                  const XPropertyPageHeaderFooter* footer);
    // The window told whenever the page count may have changed.
    void SetPageCounter(QWidget* counter) { m_pCounter = counter; }

    // Takes the chosen printer's page for the print-one orientation and one
    // copy; false when no printer can be made, and the last metrics stay.
    bool CreatePrinterDC();
    // After a printer change: new metrics when the printer answers.
    void UpdatePageMetrics();

    // The whole preview as the window shows it, on any painter.
    void Paint(QPainter& painter);
    // Lays out the cells of the current page values (and the page count).
    void DrawPage(QPainter& painter);
    // Puts image n of the print list into its cell; it becomes the print
    // image.
    void ComputeCellImageRect(int n);
    // The bands of the Header and Footer pages, when they print with the
    // image, mapped from printer pixels.
    void DrawHeader(QPainter& painter);
    void DrawFooter(QPainter& painter);
    // Where the bands were last drawn, in printer pixels; empty when not.
    const platform::Rect& HeaderBand() const { return m_rcHeaderBand; }
    const platform::Rect& FooterBand() const { return m_rcFooterBand; }

    const PreviewPageMetrics& Metrics() const { return m_metrics; }
    const platform::Rect& PageRect() const { return m_rcPage; }
    const std::vector<platform::Rect>& CellRects() const { return m_cells; }
    const std::vector<platform::Rect>& ImageRects() const { return m_images; }

    void InvalidatePreview() override;
    void RedrawHeaderBand() override;
    void RedrawFooterBand() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Drag {
        int source = -1;
        platform::Rect frame;
        QPoint last;
    };

    // The PrintAll page's current values, and its placement code.
    PrintAllSettings values() const;
    int alignCode() const;
    bool landscape() const;
    // The images the first page shows.
    int shownImages() const;
    void drawGrid(QPainter& painter, const PrintAllLayout& layout) const;
    void drawDragFrame(QPainter& painter) const;
    void drawBand(QPainter& painter, const platform::Rect& band, const XPropertyPageHeaderFooter& page,
                  const platform::LOGFONTW& stored, uint32_t color) const;
    void updateFrame(const platform::Rect& frame);
    // What a drop at the point does to the list; true when it changed.
    bool drop(QPoint at, int source);

    XPrinterSettings& m_printers;
    const XPropertyPagePrintAll* m_pPrintAll = nullptr;
    const XPropertyPageHeaderFooter* m_pHeader = nullptr;
    const XPropertyPageHeaderFooter* m_pFooter = nullptr;
    QWidget* m_pCounter = nullptr;

    PreviewPageMetrics m_metrics;
    platform::Rect m_rcPage;
    platform::Rect m_rcPagePrinter;
    int m_nCells = 0;
    std::vector<platform::Rect> m_cells;
    std::vector<platform::Rect> m_images;
    platform::Rect m_rcHeaderBand;
    platform::Rect m_rcFooterBand;

    // What Paint last drew; redrawn when the preview is invalidated, so a
    // drag only repaints the frame over it.
    QPixmap m_rendered;
    bool m_bRenderedValid = false;
    std::optional<Drag> m_drag;
};
