/*
 * Paints the progress bar from the shared print state and registers itself there as the current
 * meter. The percentage is read at each paint, so a change shows only after a repaint.
 */
#include "printing/ProgressMeter.h"

#include "printing/PrintState.h"

#include <QImage>
#include <QPainter>

ProgressMeter::ProgressMeter(QWidget* parent) : QWidget(parent)
{
    // The fills and the frame cover the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    g_PrintState.printMeter = this;
}

ProgressMeter::~ProgressMeter()
{
    // Another meter may have registered since, and its pointer must stay.
    if (g_PrintState.printMeter == this)
        g_PrintState.printMeter = nullptr;
}

QSize ProgressMeter::sizeHint() const
{
    return {280, fontMetrics().height() + 8};
}

void ProgressMeter::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    const int percent = g_PrintState.printPercent;
    QPainter painter(this);
    // At 50 percent and a width of 280 this is 50 * 279 / 100 = 139.
    const int p = percent * (w - 1) / 100;
    painter.fillRect(QRect(QPoint(p, 1), QPoint(w - 1, h - 1)), QColor(255, 255, 0));
    if (p > 1)
        painter.fillRect(QRect(QPoint(1, 1), QPoint(p, h - 1)), QColor(0, 0, 128));
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, w - 1, h - 1);

    // White digits on black, combined by XOR: inverted over either colour.
    const QString text = QStringLiteral("%1%").arg(percent);
    const QSize extent = fontMetrics().size(Qt::TextSingleLine, text);
    QImage digits(extent, QImage::Format_RGB32);
    digits.fill(Qt::black);
    {
        QPainter d(&digits);
        d.setFont(font());
        d.setPen(Qt::white);
        d.drawText(digits.rect(), Qt::AlignCenter, text);
    }
    // Black leaves the bar as it is; white turns navy (0, 0, 128) into (255, 255, 127).
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(QPoint((w - extent.width()) / 2, (h - extent.height()) / 2), digits);
}
