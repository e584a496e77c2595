/*
 * Draws one printed page to scale: the image or a placeholder, the note, and the header and footer
 * bands. UpdatePageMetrics supplies the printer's page and resolution; until it has succeeded
 * once, Paint stops after filling the background. The scale comes from the widget's width and the
 * page's long side, and the rectangle conversions share it with the painter's window and viewport.
 * A change in the sheet or the print settings has to be followed by an invalidation, which marks
 * m_frame stale; the next paintEvent then runs Paint over the whole frame and copies from it.
 */
#include "printing/XWndPrintOnePreview.h"

#include "imaging/XImage.h"
#include "platform/core/LogFont.h"
#include "printing/HeaderFooterMacros.h"
#include "printing/PrintLayout.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/SunkenFrame.h"
#include "printing/XPrinterSettings.h"
#include "printing/XPropertyPageFooter.h"
#include "printing/XPropertyPageHeader.h"
#include "printing/XPropertyPageNotepad.h"
#include "printing/XPropertyPagePrintOne.h"
#include "printing/XPropertySheetPrintOne.h"
#include "settings/CaptureSettings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace {

// Extra height of the header band and least height of the footer band, in
// printer pixels.
constexpr int kHeaderBandExtra = 80;
constexpr int kFooterBandMinimum = 96;

const QString kPlaceholderText = QStringLiteral("Full Screen Printing");

// Red is the lowest byte, as in a Windows COLORREF: 0x0000FF becomes QColor(255, 0, 0).
QColor toQColor(uint32_t colorref)
{
    return QColor(int(colorref & 0xFF), int((colorref >> 8) & 0xFF), int((colorref >> 16) & 0xFF));
}

// A stored font at the printer's resolution.
QFont printerFont(const platform::LOGFONTW& stored, int dpi)
{
    QFont font = platform::toQFont(stored);
    // The sign of lfHeight is dropped and the height grows with the resolution: -12 at six times
    // kLogPixelsY gives 72 pixels. Qt refuses pixel sizes below 1, hence the minimum.
    font.setPixelSize(std::max(1, std::abs(stored.lfHeight) * dpi / platform::kLogPixelsY));
    return font;
}

int scaledHeight(const platform::LOGFONTW& stored, int dpi)
{
    return std::abs(stored.lfHeight) * dpi / platform::kLogPixelsY;
}

// The screen settings-only mode prints.
QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

}  // namespace

XWndPrintOnePreview::XWndPrintOnePreview(XPropertySheetPrintOne& sheet, QWidget* parent)
    : QWidget(parent), m_sheet(sheet)
{
    setObjectName(QStringLiteral("preview"));
    // The frame covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool XWndPrintOnePreview::UpdatePageMetrics(XPrinterSettings& printers, int orient)
{
    const std::unique_ptr<platform::PrintTarget> target = printers.CreatePrinterDC(orient != 0 ? 2 : 1, 1);
    // Follows the latest attempt, while m_metrics keeps the last success, so Metrics() can hold a
    // page when HasPrinter() is false.
    m_bHasPrinter = bool(target);
    if (!target)
        return false;
    const QSize page = target->PageSizePixels();
    // Sorted by length, so portrait and landscape give the same metrics; mapping() and
    // printerPage() turn the sides again by the sheet's current orientation.
    m_metrics = PrinterMetrics{std::min(page.width(), page.height()), std::max(page.width(), page.height()),
                               target->Resolution()};
    invalidate(rect());
    return true;
}

int XWndPrintOnePreview::margin() const
{
    if (!m_metrics || m_metrics->longSide <= 0)
        return 0;
    // The width the short side leaves free at the long side's scale: a 5000 x 7000 page on 350
    // drawable pixels gives 2000 * 350 / 7000 = 100. The product is taken in 64 bits so that it
    // does not overflow an int.
    return int(int64_t(m_metrics->longSide - m_metrics->shortSide) * drawable() / m_metrics->longSide);
}

int XWndPrintOnePreview::unitsPerPixel() const
{
    if (!m_metrics || drawable() <= 0)
        return 1;
    // Rounded down, so 7000 / 400 gives 17; at least 1, because ComputeImageRect divides by it.
    return std::max(1, m_metrics->longSide / drawable());
}

int XWndPrintOnePreview::orient() const
{
    return m_sheet.PrintOnePage().Orient();
}

XWndPrintOnePreview::Mapping XWndPrintOnePreview::mapping() const
{
    // Without metrics the window is 1 x 1, and the viewport is at least 1 x 1 even in a tiny
    // widget, so toPrinter and toPixels have a divisor in both cases.
    const int shortSide = m_metrics ? m_metrics->shortSide : 1;
    const int longSide = m_metrics ? m_metrics->longSide : 1;
    const int narrow = std::max(1, drawable() - margin());
    const int wide = std::max(1, drawable());
    // With a 5000 x 7000 page and 350 drawable pixels, portrait maps 5000 x 7000 to 250 x 350,
    // which is 20 printer pixels per preview pixel on both axes. Landscape swaps both pairs.
    if (orient() == 0)
        return {{shortSide, longSide}, {narrow, wide}};
    return {{longSide, shortSide}, {wide, narrow}};
}

QSize XWndPrintOnePreview::printerPage() const
{
    if (!m_metrics)
        return {};
    return orient() == 0 ? QSize(m_metrics->shortSide, m_metrics->longSide)
                         : QSize(m_metrics->longSide, m_metrics->shortSide);
}

PrintOneSettings XWndPrintOnePreview::sheetSettings() const
{
    // A copy of the stored settings with the scale and orientation now chosen in the sheet, so the
    // preview follows choices that g_PrintSettings does not hold yet.
    PrintOneSettings settings = g_PrintSettings.printOne;
    settings.scale = m_sheet.PrintOnePage().Scale();
    settings.orient = orient();
    return settings;
}

QRect XWndPrintOnePreview::toPrinter(const QRect& pixels) const
{
    // The mapping starts at the widget's corner, not the page's, so the page's offset stays in the
    // result: at 20 to 1, a page starting at x = 51 starts at 1020 in printer pixels.
    const Mapping m = mapping();
    const auto x = [&m](int v) { return int(int64_t(v) * m.window.width() / m.viewport.width()); };
    const auto y = [&m](int v) { return int(int64_t(v) * m.window.height() / m.viewport.height()); };
    // The edge past the last pixel is converted and then taken back by 1, since QRect stores
    // inclusive corners. At 20 to 1, left 10 and width 5 become 200 to 299, so adjoining areas
    // still adjoin.
    return QRect(QPoint(x(pixels.left()), y(pixels.top())),
                 QPoint(x(pixels.left() + pixels.width()), y(pixels.top() + pixels.height())) - QPoint(1, 1));
}

QRect XWndPrintOnePreview::toPixels(const QRect& printer) const
{
    // Serves for repaint areas, which may be too large but not too small: at 20 to 1, printer
    // pixels 200 to 299 become 9 to 16.
    const Mapping m = mapping();
    const auto x = [&m](int v) { return int(int64_t(v) * m.viewport.width() / m.window.width()); };
    const auto y = [&m](int v) { return int(int64_t(v) * m.viewport.height() / m.window.height()); };
    // One pixel more on each side, for what rounding down leaves out.
    return QRect(QPoint(x(printer.left()) - 1, y(printer.top()) - 1),
                 QPoint(x(printer.left() + printer.width()) + 1, y(printer.top() + printer.height()) + 1));
}

QRect XWndPrintOnePreview::PageRect() const
{
    const int w = width();
    const int h = height();
    // Portrait is centred between two half margins and takes the full height: 354 pixels wide with
    // a margin of 100 gives x from 51 to 302.
    if (orient() == 0)
        return QRect(QPoint(margin() / 2 + 1, 0), QPoint(w - margin() / 2 - 1, h) - QPoint(1, 1));
    // Landscape takes the full width and leaves the whole margin free above the page.
    return QRect(QPoint(0, margin()), QPoint(w, h) - QPoint(1, 1));
}

QRect XWndPrintOnePreview::PageRectOnPrinter() const
{
    return toPrinter(PageRect());
}

QRect XWndPrintOnePreview::ComputeImageRect() const
{
    const QRect page = PageRect();
    if (!m_metrics)
        return QRect(page.topLeft(), QSize());
    QSize imageSize;
    QSize imageDpi;
    const XImage* image = g_PrintState.printImage;
    if (g_PrintState.printContext == kPrintContextImage && image) {
        imageSize = QSize(image->GetWidth(), image->GetHeight());
        imageDpi = QSize(image->m_nXResolution, image->m_nYResolution);
    } else {
        // In settings-only mode the screen at the capture resolution stands for the image.
        // CountPages makes the same choice, so the placeholder and the page count agree.
        imageSize = screenSize();
        imageDpi = QSize(g_CaptureSettings.captureRes, g_CaptureSettings.captureRes);
    }
    const PrintScale scale = ComputePrintScale(sheetSettings(), imageSize, imageDpi, m_metrics->dpi, printerPage());
    const int perPixel = unitsPerPixel();
    // The scale leads to printer pixels, and perPixel takes them down to preview pixels: 1000
    // image pixels at scale 2 and 20 per pixel give 100.
    const QSize size(int(imageSize.width() * scale.x / perPixel), int(imageSize.height() * scale.y / perPixel));
    // Codes from 9 up belong to the landscape grid and mark the same places as 0 to 8, so 13 is
    // placed like 4.
    const int code = m_sheet.PrintOnePage().Alignment().Code();
    const QPoint offset = AlignOnPage(code >= 9 ? code - 9 : code, page.size(), size);
    return QRect(page.topLeft() + offset, size);
}

QRect XWndPrintOnePreview::ComputeNoteRect() const
{
    const QRect page = PageRectOnPrinter();
    const QRect image = toPrinter(ComputeImageRect());
    const XPropertyPageNotepad* notepad = m_sheet.NotepadPage();
    const bool above = notepad && notepad->NoteLoc() == 1;
    const bool pageWide = notepad && notepad->NoteStyle() == 1;
    QRect note;
    note.setLeft(pageWide ? page.left() : image.left());
    note.setRight(pageWide ? page.right() : image.right());
    // The strip between the image and the page edge: with the image on rows 1000 to 2999 of a page
    // from 0 to 6999, a note above gets 0 to 999 and one below 3000 to 6999. An image that reaches
    // the edge leaves no height, which drawNote checks.
    note.setTop(above ? page.top() : image.top() + image.height());
    note.setBottom(above ? image.top() - 1 : page.bottom());
    return note;
}

int XWndPrintOnePreview::CountPages() const
{
    if (!m_metrics)
        return 0;
    const XImage* image = g_PrintState.printImage;
    if (g_PrintState.printContext == kPrintContextImage && image)
        return CountPrintPages(sheetSettings(), *image, m_metrics->dpi, printerPage());
    const QSize screen = screenSize();
    const QSize dpi(g_CaptureSettings.captureRes, g_CaptureSettings.captureRes);
    const PrintScale scale = ComputePrintScale(sheetSettings(), screen, dpi, m_metrics->dpi, printerPage());
    return TilePages(screen, scale, printerPage()).pages();
}

void XWndPrintOnePreview::InvalidatePreview()
{
    invalidate(rect());
}

void XWndPrintOnePreview::invalidate(const QRect& area)
{
    // The flag defers the drawing, so several changes before the next paint event cost one Paint.
    // The whole frame is made again even when the area is small.
    m_bFrameStale = true;
    update(area);
}

void XWndPrintOnePreview::RedrawHeaderBand()
{
    const QRect band = toPixels(headerBand());
    // The old band is included because a smaller font shrinks the new one and would leave remains
    // of the old text on screen. If no header was drawn, the old band is null and adds nothing.
    invalidate(m_lastHeaderBand.united(band));
}

void XWndPrintOnePreview::RedrawFooterBand()
{
    const QRect band = toPixels(footerBand());
    invalidate(m_lastFooterBand.united(band));
}

QRect XWndPrintOnePreview::headerBand() const
{
    const QRect page = PageRectOnPrinter();
    const int dpi = m_metrics ? m_metrics->dpi : platform::kLogPixelsY;
    return QRect(page.left(), page.top(), page.width(),
                 scaledHeight(g_PrintSettings.headerFont, dpi) + kHeaderBandExtra);
}

QRect XWndPrintOnePreview::footerBand() const
{
    const QRect page = PageRectOnPrinter();
    const int dpi = m_metrics ? m_metrics->dpi : platform::kLogPixelsY;
    const int height = std::max(scaledHeight(g_PrintSettings.footerFont, dpi), kFooterBandMinimum);
    // Measured up from the page's bottom edge, which is inclusive: bottom 6999 and height 96 give
    // rows 6904 to 6999.
    return QRect(QPoint(page.left(), page.bottom() + 1 - height), page.bottomRight());
}

void XWndPrintOnePreview::paintEvent(QPaintEvent* event)
{
    // The size test catches a resize, which does not set the flag.
    if (m_bFrameStale || m_frame.size() != size()) {
        // A new QImage has undefined pixels; Paint starts by filling the whole rectangle. The
        // frame's painter ends with this block, before the frame is copied to the widget.
        m_frame = QImage(size(), QImage::Format_RGB32);
        QPainter framePainter(&m_frame);
        Paint(framePainter);
        m_bFrameStale = false;
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), m_frame, event->rect());
}

void XWndPrintOnePreview::Paint(QPainter& painter)
{
    painter.fillRect(rect(), palette().button());
    // Comes before the early return, so the counter is repainted even when no page can be drawn.
    if (m_pCounter)
        m_pCounter->update();
    if (!m_metrics || drawable() <= 0)
        return;
    const QRect page = PageRect();
    drawPage(painter, page);
    const QRect image = ComputeImageRect();
    // Cleared first and set again by drawBand, so a band that is switched off leaves no old area
    // behind.
    m_lastHeaderBand = QRect();
    m_lastFooterBand = QRect();
    XImage* printImage = g_PrintState.printImage;
    if (g_PrintState.printContext != kPrintContextImage || !printImage) {
        drawPlaceholder(painter, image);
    } else {
        drawImage(painter, *printImage, image);
        drawNote(painter);
    }
    // The bands come last and lie over the image and the note; they are drawn over the placeholder
    // too.
    if (m_sheet.HeaderPage().WithImage())
        drawBand(painter, headerBand(), true);
    if (m_sheet.FooterPage().WithImage())
        drawBand(painter, footerBand(), false);
}

void XWndPrintOnePreview::drawPage(QPainter& painter, const QRect& page) const
{
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // A one-pixel outline reaches one pixel beyond the given width and height, so both are reduced
    // to stay on the page.
    painter.drawRect(page.adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);
    DrawSunkenFrame(painter, page, palette());
}

void XWndPrintOnePreview::drawImage(QPainter& painter, XImage& image, const QRect& place)
{
    if (place.isEmpty())
        return;
    const QSize sourceSize(image.GetWidth(), image.GetHeight());
    // The place's position is not compared, so a new alignment reuses the scaled image and only
    // moves it.
    if (m_pScaledFrom != &image || m_scaledSourceSize != sourceSize || m_scaled.size() != place.size()) {
        m_scaled = QImage(place.size(), QImage::Format_RGB32);
        m_scaled.fill(Qt::white);
        QPainter scaler(&m_scaled);
        scaler.setRenderHint(QPainter::SmoothPixmapTransform);
        image.DrawInRect(scaler, platform::Rect{0, 0, place.width(), place.height()});
        m_pScaledFrom = &image;
        m_scaledSourceSize = sourceSize;
    }
    painter.drawImage(place.topLeft(), m_scaled);
}

void XWndPrintOnePreview::drawPlaceholder(QPainter& painter, const QRect& place) const
{
    // The matching restore also ends the XOR mode, which would otherwise invert the bands drawn
    // next.
    painter.save();
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(place.adjusted(0, 0, -1, -1));
    painter.fillRect(place.adjusted(1, 1, 0, 0), palette().light());
    // White text XORed onto the fill shows inverted against it.
    painter.setFont(QApplication::font());
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::white);
    painter.drawText(place, Qt::AlignCenter, kPlaceholderText);
    painter.restore();
}

void XWndPrintOnePreview::drawNote(QPainter& painter) const
{
    const XPropertyPageNotepad* notepad = m_sheet.NotepadPage();
    const QString note = m_sheet.NoteCopy();
    if (!notepad || !notepad->NoteWithImage() || note.isEmpty())
        return;
    // Paint has already returned if there are no metrics, so they can be read here without a test.
    const int dpi = m_metrics->dpi;
    const int lineHeight = scaledHeight(g_PrintSettings.noteFont, dpi);
    const int alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // The clamp keeps the index inside the table. TextShowMnemonic makes an ampersand underline
    // the next character instead of appearing itself.
    const int flags = alignments[std::clamp(notepad->NoteAlign(), 0, 2)] | Qt::TextWordWrap | Qt::TextShowMnemonic;
    const QString text = ExpandHeaderFooterMacros(note);
    QRect place = ComputeNoteRect();

    painter.save();
    const Mapping m = mapping();
    // From here on coordinates are printer pixels, matching ComputeNoteRect and the font size.
    painter.setWindow(QRect(QPoint(0, 0), m.window));
    painter.setViewport(QRect(QPoint(0, 0), m.viewport));
    painter.setFont(printerFont(g_PrintSettings.noteFont, dpi));
    painter.setPen(toQColor(g_PrintSettings.colors.noteColor));
    if (notepad->NoteLoc() == 1) {
        // One line stays free between note and image. With place 0 to 999, a line of 75 and text
        // 300 high, the bottom becomes 924 and the top 625, so the text ends just above the gap.
        // Text too high for the strip starts at the strip's top.
        place.setBottom(place.bottom() - lineHeight);
        // Needs the font and mapping set above; the very tall rectangle lets the wrapped text take
        // its full height.
        const QRect measured = painter.boundingRect(QRect(place.left(), 0, place.width(), 1 << 24), flags, text);
        place.setTop(std::max(place.top(), place.bottom() + 1 - measured.height()));
    } else {
        place.setTop(place.top() + lineHeight);
    }
    if (place.height() > 0)
        painter.drawText(place, flags, text);
    painter.restore();
}

void XWndPrintOnePreview::drawBand(QPainter& painter, const QRect& band, bool header)
{
    (header ? m_lastHeaderBand : m_lastFooterBand) = toPixels(band);
    // The cast gives both branches one type, as the header and footer pages are different classes.
    const XPropertyPageHeaderFooter& page =
        header ? static_cast<const XPropertyPageHeaderFooter&>(m_sheet.HeaderPage()) : m_sheet.FooterPage();
    const platform::LOGFONTW& font = header ? g_PrintSettings.headerFont : g_PrintSettings.footerFont;
    const uint32_t color = header ? g_PrintSettings.colors.headerColor : g_PrintSettings.colors.footerColor;
    painter.save();
    const Mapping m = mapping();
    painter.setWindow(QRect(QPoint(0, 0), m.window));
    painter.setViewport(QRect(QPoint(0, 0), m.viewport));
    painter.setFont(printerFont(font, m_metrics->dpi));
    painter.setPen(toQColor(color));
    // The three texts share the whole band and its top line and differ in alignment alone, so long
    // ones can overlap.
    const std::pair<const QString*, int> texts[] = {
        {&page.LeftText(), Qt::AlignLeft}, {&page.CenterText(), Qt::AlignHCenter}, {&page.RightText(), Qt::AlignRight}};
    for (const auto& [text, alignment] : texts) {
        if (!text->isEmpty())
            painter.drawText(band, alignment | Qt::AlignTop | Qt::TextShowMnemonic, ExpandHeaderFooterMacros(*text));
    }
    painter.restore();
}
