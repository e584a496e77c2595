/*
 * Draws one gallery picture centred in its cell; selection adds a pale highlight behind it and a
 * highlight frame on top.
 */
#include "platform/ui/RibbonGalleryPainting.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace platform {

void PaintGalleryItem(QPainter& painter, const QRect& cell, const QPixmap& picture, bool selected)
{
    if (selected)
        painter.fillRect(cell, QApplication::palette().color(QPalette::Highlight).lighter(160));
    // center() rounds down, hence the + 1: a 64-wide cell at 0 has its centre at 31, and 31 - 32 +
    // 1 = 0.
    const QPoint topLeft(cell.center().x() - picture.width() / 2 + 1, cell.center().y() - picture.height() / 2 + 1);
    painter.drawPixmap(topLeft, picture);
    if (selected) {
        painter.setPen(QApplication::palette().color(QPalette::Highlight));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
}

}  // namespace platform
