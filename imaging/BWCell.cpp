/*
 * Draws one colour swatch: the widget stores an index, and painting looks it up unchecked in the
 * shared table, so it must be 0 to 15.
 */
#include "imaging/BWCell.h"

#include <QPainter>

const std::array<QRgb, 16> kBlackWhiteColors{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

BWCell::BWCell(int index, QWidget* parent) : QWidget(parent), m_index(index) {}

QSize BWCell::sizeHint() const
{
    return {28, 14};
}

void BWCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(kBlackWhiteColors[size_t(m_index)]));
    // A one-pixel outline reaches one past the rectangle's size; without the shrink its right and
    // bottom edges would be clipped.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
