#include "capture/RulerPainterCanvas.h"

#include <QPainter>

RulerPainterCanvas::RulerPainterCanvas(QPainter& painter, const QPalette& palette, int thickness)
    : m_painter(painter), m_palette(palette)
{
    QFont font = m_painter.font();
    font.setPixelSize(thickness);
    m_painter.setFont(font);
}

void RulerPainterCanvas::FillRect(const QRect& rect, Fill fill)
{
    m_painter.fillRect(rect,
                       fill == Fill::Strip ? m_palette.color(QPalette::Button) : m_palette.color(QPalette::Highlight));
}

void RulerPainterCanvas::Line(const QRect& rect)
{
    m_painter.fillRect(rect, m_palette.color(QPalette::Dark));
}

void RulerPainterCanvas::Tick(const QRect& rect, bool)
{
    Line(rect);
}

void RulerPainterCanvas::Label(const QRect& rect, const QString& text, bool turned)
{
    m_painter.setPen(m_palette.color(QPalette::ButtonText));
    if (!turned) {
        const QString shown = m_painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
        m_painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, shown);
        return;
    }
    // Turned a quarter clockwise, the text's up points to the right: its
    // cell's top edge lies on the corner's x and the cell reaches leftwards.
    m_painter.save();
    m_painter.translate(rect.topLeft());
    m_painter.rotate(90);
    m_painter.drawText(QPoint(0, m_painter.fontMetrics().ascent()), text);
    m_painter.restore();
}
