/*
 * Draws the header, footer and note of a print with the target's painter, in the fonts and colours
 * of g_PrintSettings. Each font is first scaled to the printer by printFont, whose line height
 * then sets the height of a band or the gap between note and image. Macros are expanded before a
 * text is measured or drawn, and drawText puts it over white. The painter's state is saved and
 * restored around each part, so font and pen do not carry over to what is drawn next.
 */
#include "printing/PrintTexts.h"

#include "imaging/XImage.h"
#include "platform/core/Color.h"
#include "platform/core/LogFont.h"
#include "platform/print/PrintTarget.h"
#include "printing/HeaderFooterMacros.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"

#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kScreenDpiWithoutWindow = 96;

// The logical resolution of the program's main window's screen.
int screenDpi()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w) && w->screen())
            return int(w->screen()->logicalDotsPerInchX());
    }
    return kScreenDpiWithoutWindow;
}

// The stored font at the printer's resolution, and its line height.
struct PrintFont {
    QFont font;
    int lineHeight = 0;
};

PrintFont printFont(const platform::LOGFONTW& stored, int printerDpi)
{
    platform::LOGFONTW scaled = stored;
    // On a 96 dpi screen and a 600 dpi printer a stored -8 becomes -8 * 600 / 96 = -50, and the
    // line height 50 * 5 / 4 = 62. The line height must come from the scaled height, or the bands
    // would be too low for their text.
    scaled.lfHeight = ScalePrintFontHeight(stored.lfHeight, printerDpi, screenDpi());
    return {platform::toQFont(scaled), PrintLineHeight(scaled.lfHeight)};
}

// Draws the text top-aligned in the rectangle over white, as it stands
// (an "&" is printed, never taken as a mnemonic).
void drawText(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    const QRect bounds = painter.boundingRect(rect, flags | Qt::AlignTop, text);
    // Only the text's own bounds turn white, cut to the rectangle, so what was drawn beside it
    // stays visible.
    painter.fillRect(bounds & rect, Qt::white);
    painter.drawText(rect, flags | Qt::AlignTop, text);
}

void printBand(platform::PrintTarget& target, const platform::LOGFONTW& stored, platform::COLORREF color,
               const QString (&texts)[3], bool atBottom)
{
    const PrintFont f = printFont(stored, target.Resolution());
    const QSize page = target.PageSizePixels();
    const QRect band(0, atBottom ? page.height() - f.lineHeight : 0, page.width(), f.lineHeight);
    QPainter& painter = target.Painter();
    painter.save();
    painter.setFont(f.font);
    painter.setPen(platform::toQColor(color));
    const int flags[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // The three texts share one band and are drawn in order, so a long centre text paints its
    // white over the end of the left one.
    for (int i = 0; i < 3; ++i) {
        if (!texts[i].isEmpty())
            drawText(painter, band, flags[i], ExpandHeaderFooterMacros(texts[i]));
    }
    painter.restore();
}

}  // namespace

int ScalePrintFontHeight(int height, int printerDpi, int screenDpi)
{
    // The product is taken in 64 bits before the division. The sign is kept, and a screen
    // resolution of 0 counts as 1.
    return int(int64_t(height) * printerDpi / std::max(screenDpi, 1));
}

int PrintLineHeight(int fontHeight)
{
    return int(std::abs(int64_t(fontHeight)) * 5 / 4);
}

void PrintHeader(platform::PrintTarget& target)
{
    const HeaderFooterTexts& t = g_PrintSettings.headerFooter;
    printBand(target, g_PrintSettings.headerFont, g_PrintSettings.colors.headerColor,
              {t.headerLeft, t.headerCenter, t.headerRight}, false);
}

void PrintFooter(platform::PrintTarget& target)
{
    const HeaderFooterTexts& t = g_PrintSettings.headerFooter;
    printBand(target, g_PrintSettings.footerFont, g_PrintSettings.colors.footerColor,
              {t.footerLeft, t.footerCenter, t.footerRight}, true);
}

void PrintNote(platform::PrintTarget& target, QSize page, QRect printed)
{
    if (!g_PrintState.printImage)
        return;
    const QString text = ExpandHeaderFooterMacros(g_PrintState.printImage->m_strNote);
    const PrintOneSettings& options = g_PrintSettings.printOne;
    const PrintFont f = printFont(g_PrintSettings.noteFont, target.Resolution());
    const int left = options.noteStyle == 0 ? printed.x() : 0;
    const int right = options.noteStyle == 0 ? printed.x() + printed.width() : page.width();
    const int align = options.noteAlign == 1   ? Qt::AlignHCenter
                      : options.noteAlign == 2 ? Qt::AlignRight
                                               : Qt::AlignLeft;
    const int flags = Qt::TextWordWrap | align;

    QPainter& painter = target.Painter();
    painter.save();
    painter.setFont(f.font);
    painter.setPen(platform::toQColor(g_PrintSettings.colors.noteColor));
    QRect area;
    if (options.noteLoc == 0) {
        // QRect includes both corner points, hence the - 1 on the right and bottom.
        area = QRect(QPoint(left, printed.y() + printed.height() + f.lineHeight), QPoint(right - 1, page.height() - 1));
    } else {
        // The note is measured first so that it ends one line height above the image: with the
        // image at 400, a line height of 62 and a measured height of 150 it fills rows 188 to 337.
        // A note too tall for that room starts at the top of the page.
        const int bottom = printed.y() - f.lineHeight;
        const QRect measured = painter.boundingRect(QRect(left, 0, right - left, page.height()), flags, text);
        area = QRect(QPoint(left, std::max(0, bottom - measured.height())), QPoint(right - 1, bottom - 1));
    }
    // With no room on the chosen side the rectangle is invalid and the note is left out.
    if (!text.isEmpty() && area.isValid())
        drawText(painter, area, flags, text);
    painter.restore();
}
