/*
 * Draws a reduced first page of the print-all layout and lets the user drag images to another cell
 * or off the page. Painting goes into a cached pixmap: the page and cell rectangles are worked out
 * first, then the images are drawn and the header and footer laid over them. The mouse handlers
 * test against the rectangles left by that last rendering. A drop edits the global print list
 * directly and marks the cache stale, so the next paint shows the new order; closing the sheet
 * with Cancel does not restore the list.
 */
#include "printing/XWndPrintAllPreview.h"

#include "common/ProgramCursors.h"
#include "imaging/XImage.h"
#include "platform/core/LogFont.h"
#include "platform/core/MessageService.h"
#include "printing/HeaderFooterMacros.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/SunkenFrame.h"
#include "printing/XPrinterSettings.h"
#include "printing/XPropertyPageHeaderFooter.h"
#include "printing/XPropertyPagePrintAll.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>

using platform::Point;
using platform::Rect;

// Set anew with each rendering and read by the page counter through a callback.
int g_nPrintAllPages = 1;

namespace {

constexpr uint32_t kCannotRemoveLastImage = 3190;
// Extra height of the header band and least height of the footer band, in
// printer pixels.
constexpr int kHeaderBandExtra = 80;
constexpr int kFooterBandMinimum = 96;

QColor fromColorRef(uint32_t colorref)
{
    // The lowest byte is red and the third is blue, so 0x0000FF gives pure red.
    return QColor(int(colorref & 0xFF), int((colorref >> 8) & 0xFF), int((colorref >> 16) & 0xFF));
}

// A stored font's height at the printer's resolution.
int printerHeight(const platform::LOGFONTW& stored, int dpi)
{
    // The stored height may be negative, as is usual for character heights, hence the absolute
    // value. Multiplying before dividing keeps the precision: -12 at twice the base resolution
    // gives 24.
    return std::abs(stored.lfHeight) * dpi / platform::kLogPixelsY;
}

// A dotted black pen that inverts what lies below, so drawing twice restores it.
void setInvertingDots(QPainter& painter)
{
    // Black negated is all ones, and XOR with ones flips each colour bit below, so the line shows
    // on light and dark images alike.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
}

QRect frameRect(const Rect& r)
{
    // A one-pixel pen covers one pixel more than the rectangle's width and height. For left 0 and
    // right 100 the width becomes 99, which paints columns 0 to 99. An empty rectangle stays at 0
    // instead of going negative.
    return QRect(r.left, r.top, std::max(r.width() - 1, 0), std::max(r.height() - 1, 0));
}

}  // namespace

XWndPrintAllPreview::XWndPrintAllPreview(XPrinterSettings& printers, QWidget* parent)
    : QWidget(parent), m_printers(printers)
{
    setObjectName(QStringLiteral("printAllPreview"));
    // The count is global, so a value left by an earlier sheet must not show before the first
    // paint.
    g_nPrintAllPages = 1;
}

void XWndPrintAllPreview::SetPages(const XPropertyPagePrintAll* printAll, const XPropertyPageHeaderFooter* header,
                                   const XPropertyPageHeaderFooter* footer)
{
    // The preview only borrows the pages and reads their current values at each rendering, so they
    // must live as long as it paints.
    m_pPrintAll = printAll;
    m_pHeader = header;
    m_pFooter = footer;
    InvalidatePreview();
}

bool XWndPrintAllPreview::CreatePrinterDC()
{
    const std::unique_ptr<platform::PrintTarget> target = m_printers.CreatePrinterDC(
        g_PrintSettings.printOne.orient != 0 ? platform::DMORIENT_LANDSCAPE : platform::DMORIENT_PORTRAIT, 1);
    // An empty page size counts as having no printer, and the metrics keep their former values.
    // The target is needed just for these two readings and is released on return.
    if (!target || target->PageSizePixels().isEmpty())
        return false;
    m_metrics.SetPrinter(target->PageSizePixels(), target->Resolution());
    return true;
}

void XWndPrintAllPreview::UpdatePageMetrics()
{
    // If the new printer gives no page, the old picture stays.
    if (!CreatePrinterDC())
        return;
    m_metrics.SetClientWidth(width());
    InvalidatePreview();
}

PrintAllSettings XWndPrintAllPreview::values() const
{
    // Before the pages are set, the stored settings stand in for them.
    return m_pPrintAll ? m_pPrintAll->Values() : g_PrintSettings.printAll;
}

int XWndPrintAllPreview::alignCode() const
{
    return m_pPrintAll ? m_pPrintAll->Alignment().Code() : g_PrintSettings.printAll.align;
}

bool XWndPrintAllPreview::landscape() const
{
    return values().orient != 0;
}

int XWndPrintAllPreview::shownImages() const
{
    const int listed = std::min<int>(g_PrintState.printCount, int(g_PrintState.printList.size()));
    // With 5 images to print, 8 in the list and 4 cells, this gives 4. The cell count comes from
    // the last page drawing, so that has to run first.
    return std::clamp(listed, 0, m_nCells);
}

void XWndPrintAllPreview::DrawPage(QPainter& painter)
{
    const PrintAllSettings current = values();
    const bool isLandscape = current.orient != 0;
    m_rcPage = m_metrics.PageRect(size(), isLandscape);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(frameRect(m_rcPage));
    DrawSunkenFrame(painter, frameRect(m_rcPage), palette());
    m_rcPagePrinter = m_metrics.ToPrinterUnits(m_rcPage, isLandscape);

    const PrintAllLayout layout(m_rcPage, current.column, current.rows);
    m_nCells = layout.CellCount();
    g_nPrintAllPages = PrintAllPageCount(int(g_PrintState.printList.size()), m_nCells);
    m_cells.resize(size_t(m_nCells));
    // Emptied each time, so a cell that no longer has an image keeps no old rectangle.
    m_images.assign(size_t(m_nCells), Rect{});
    for (int cell = 0; cell < m_nCells; ++cell)
        m_cells[size_t(cell)] = layout.CellRect(cell);
    if (current.showGrid != 0)
        drawGrid(painter, layout);
}

void XWndPrintAllPreview::drawGrid(QPainter& painter, const PrintAllLayout& layout) const
{
    painter.save();
    // The inverting mode must not leak into the images drawn next, hence the save and restore
    // around it.
    setInvertingDots(painter);
    // Starts at 1 because only the borders between cells are drawn: three rows give two lines, at
    // one and two cell heights.
    for (int row = 1; row < layout.Rows(); ++row) {
        const int y = m_rcPage.top + row * layout.CellHeight();
        painter.drawLine(m_rcPage.left, y, m_rcPage.right - 1, y);
    }
    for (int column = 1; column < layout.Columns(); ++column) {
        const int x = m_rcPage.left + column * layout.CellWidth();
        painter.drawLine(x, m_rcPage.top, x, m_rcPage.bottom - 1);
    }
    painter.restore();
}

void XWndPrintAllPreview::ComputeCellImageRect(int n)
{
    if (n < 0 || n >= m_nCells || n >= g_PrintState.printList.size())
        return;
    XImage* image = g_PrintState.printList[n];
    // Also makes this the current image in the global state; after the loop in Paint, the last
    // image shown remains current while the header and footer are drawn.
    g_PrintState.printImage = image;
    const PrintAllSettings current = values();
    const PrintAllLayout layout(m_rcPage, current.column, current.rows);
    const platform::Size size =
        CellImageSize(image->GetWidth(), image->GetHeight(), current.scale, m_metrics.unitsPerPixel);
    m_images[size_t(n)] = layout.ImageRect(n, size, alignCode());
}

void XWndPrintAllPreview::Paint(QPainter& painter)
{
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // Must come before the images, since it sets the cell count and sizes the rectangle lists they
    // use.
    DrawPage(painter);
    m_rcHeaderBand = {};
    m_rcFooterBand = {};
    const int shown = shownImages();
    for (int n = 0; n < shown; ++n) {
        ComputeCellImageRect(n);
        g_PrintState.printList[n]->DrawInRect(painter, m_images[size_t(n)]);
    }
    DrawHeader(painter);
    DrawFooter(painter);
    // The count may just have changed with the rows and columns, so the counter is repainted too.
    if (m_pCounter)
        m_pCounter->update();
}

void XWndPrintAllPreview::DrawHeader(QPainter& painter)
{
    if (!m_pHeader || !m_pHeader->WithImage() || m_metrics.resolution <= 0)
        return;
    // A font 50 printer pixels high gives a band of 130, measured down from the page's top edge.
    const int height = printerHeight(g_PrintSettings.headerFont, m_metrics.resolution) + kHeaderBandExtra;
    m_rcHeaderBand =
        Rect{m_rcPagePrinter.left, m_rcPagePrinter.top, m_rcPagePrinter.right, m_rcPagePrinter.top + height};
    drawBand(painter, m_rcHeaderBand, *m_pHeader, g_PrintSettings.headerFont, g_PrintSettings.colors.headerColor);
}

void XWndPrintAllPreview::DrawFooter(QPainter& painter)
{
    if (!m_pFooter || !m_pFooter->WithImage() || m_metrics.resolution <= 0)
        return;
    // The band grows up from the bottom edge: a font height of 50 is raised to 96, one of 120 is
    // kept.
    const int height = std::max(printerHeight(g_PrintSettings.footerFont, m_metrics.resolution), kFooterBandMinimum);
    m_rcFooterBand =
        Rect{m_rcPagePrinter.left, m_rcPagePrinter.bottom - height, m_rcPagePrinter.right, m_rcPagePrinter.bottom};
    drawBand(painter, m_rcFooterBand, *m_pFooter, g_PrintSettings.footerFont, g_PrintSettings.colors.footerColor);
}

void XWndPrintAllPreview::drawBand(QPainter& painter, const Rect& band, const XPropertyPageHeaderFooter& page,
                                   const platform::LOGFONTW& stored, uint32_t color) const
{
    const bool isLandscape = landscape();
    painter.save();
    // From here on coordinates are printer pixels, which the painter scales down to the preview.
    // Band and font can therefore use the printer's own sizes.
    painter.setWindow(QRect(QPoint(0, 0), m_metrics.WindowExtent(isLandscape)));
    painter.setViewport(QRect(QPoint(0, 0), m_metrics.ViewportExtent(isLandscape)));
    QFont font = platform::toQFont(stored);
    // Qt accepts only pixel sizes above zero, so a height that rounds down to 0 becomes 1.
    font.setPixelSize(std::max(1, printerHeight(stored, m_metrics.resolution)));
    painter.setFont(font);
    painter.setPen(fromColorRef(color));
    const std::pair<const QString*, int> texts[] = {
        {&page.LeftText(), Qt::AlignLeft}, {&page.CenterText(), Qt::AlignHCenter}, {&page.RightText(), Qt::AlignRight}};
    for (const auto& [text, alignment] : texts) {
        if (!text->isEmpty())
            painter.drawText(band.toQRect(), alignment | Qt::AlignTop, ExpandHeaderFooterMacros(*text));
    }
    painter.restore();
}

void XWndPrintAllPreview::InvalidatePreview()
{
    // Calling this several times before the next paint costs one rendering, because Qt merges the
    // update requests.
    m_bRenderedValid = false;
    update();
}

void XWndPrintAllPreview::RedrawHeaderBand()
{
    // The texts lie over the images in a single pixmap, so old text can only go by rendering
    // everything again.
    InvalidatePreview();
}

void XWndPrintAllPreview::RedrawFooterBand()
{
    InvalidatePreview();
}

void XWndPrintAllPreview::resizeEvent(QResizeEvent*)
{
    m_metrics.SetClientWidth(width());
    InvalidatePreview();
}

void XWndPrintAllPreview::paintEvent(QPaintEvent*)
{
    // The cache is sized in device pixels: a side of 146 at ratio 2 needs 292. Moving to a screen
    // with another ratio therefore renders anew.
    if (!m_bRenderedValid || m_rendered.size() != size() * devicePixelRatioF()) {
        m_rendered = QPixmap(size() * devicePixelRatioF());
        m_rendered.setDevicePixelRatio(devicePixelRatioF());
        // This painter ends with the block, before the pixmap is copied to the widget.
        QPainter buffer(&m_rendered);
        Paint(buffer);
        m_bRenderedValid = true;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_rendered);
    // The frame goes on the widget and not into the cache, so dragging needs no new rendering and
    // leaves no trace in it.
    if (m_drag)
        drawDragFrame(painter);
}

void XWndPrintAllPreview::drawDragFrame(QPainter& painter) const
{
    setInvertingDots(painter);
    painter.drawRect(frameRect(m_drag->frame));
}

void XWndPrintAllPreview::updateFrame(const Rect& frame)
{
    // One pixel of margin makes sure the outline's edges are repainted as well.
    update(frame.toQRect().adjusted(-1, -1, 1, 1));
}

void XWndPrintAllPreview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_drag)
        return;
    const Point at = Point::fromQPoint(event->position().toPoint());
    const int shown = shownImages();
    for (int cell = 0; cell < shown; ++cell) {
        // The whole cell takes the press, even beside a small image; the frame still starts at the
        // image's own rectangle.
        if (!m_cells[size_t(cell)].contains(at))
            continue;
        m_drag = Drag{cell, m_images[size_t(cell)], event->position().toPoint()};
        setCursor(ProgramCursor(kCursorImageLayer));
        updateFrame(m_drag->frame);
        return;
    }
}

void XWndPrintAllPreview::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_drag)
        return;
    const QPoint at = event->position().toPoint();
    // The old place is marked before the move and the new one after it; otherwise a trail of
    // frames would remain.
    updateFrame(m_drag->frame);
    // Shifts by the distance since the last event: from (10, 10) to (13, 8) moves the frame by 3
    // and -2.
    m_drag->frame.offset(at.x() - m_drag->last.x(), at.y() - m_drag->last.y());
    m_drag->last = at;
    updateFrame(m_drag->frame);
    setCursor(ProgramCursor(m_rcPage.contains(Point::fromQPoint(at)) ? kCursorImageLayer : kCursorDropOut));
}

void XWndPrintAllPreview::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_drag || event->button() != Qt::LeftButton)
        return;
    const Drag drag = *m_drag;
    // Ended before the drop, which may open a message box; repaints during it then no longer draw
    // the frame.
    m_drag.reset();
    unsetCursor();
    if (drop(event->position().toPoint(), drag.source))
        InvalidatePreview();
    else
        updateFrame(drag.frame);
}

bool XWndPrintAllPreview::drop(QPoint at, int source)
{
    QList<XImage*>& list = g_PrintState.printList;
    const int count = std::min<int>(g_PrintState.printCount, int(list.size()));
    if (m_rcPage.contains(Point::fromQPoint(at))) {
        const auto cell = std::find_if(m_cells.begin(), m_cells.end(),
                                       [&](const Rect& r) { return r.contains(Point::fromQPoint(at)); });
        const int target = int(cell - m_cells.begin());
        // A release on a strip of the page that no cell covers changes nothing, nor does one on
        // the image's own cell.
        if (cell == m_cells.end() || target == source)
            return false;
        XImage* image = list.takeAt(source);
        // A cell past the last image means the end of the list: dragging A from A, B, C to cell 4
        // leaves B, C, then inserts at min(4, 2) = 2, giving B, C, A.
        list.insert(std::min(target, count - 1), image);
        return true;
    }
    // Outside the page a drop means removal, and the last image is refused so that the list does
    // not become empty.
    if (count <= 1) {
        platform::messageBox(kCannotRemoveLastImage, platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        return false;
    }
    if (platform::messageBox(tr("Remove this image?"), platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION,
                             tr("Print"), this) != platform::IDOK)
        return false;
    // Takes out the pointer only; the image itself is not deleted.
    list.removeAt(source);
    g_PrintState.printCount = int(list.size());
    return true;
}
