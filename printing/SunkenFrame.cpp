/*
 * Draws two nested rectangles of single lines and restores the painter's state afterwards. In
 * each, the bottom and right lines come last, so the corners they share take the lower right
 * colour.
 */
#include "printing/SunkenFrame.h"

#include <QPainter>
#include <QPalette>

void DrawSunkenFrame(QPainter& painter, const QRect& frame, const QPalette& colors)
{
    const auto edges = [&painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    painter.save();
    painter.setBrush(Qt::NoBrush);
    edges(frame, colors.dark().color(), colors.light().color());
    // One pixel further in: edges at 0 and 99 give inner lines at 1 and 98.
    edges(frame.adjusted(1, 1, -1, -1), colors.shadow().color(), colors.button().color());
    painter.restore();
}
