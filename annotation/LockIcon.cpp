#include "annotation/LockIcon.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

void DrawLockIcon(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = rect.width();
    const qreal h = rect.height();
    const QRectF body(rect.left() + w * 0.15, rect.top() + h * 0.45, w * 0.7, h * 0.5);
    const QRectF shackle(rect.left() + w * 0.28, rect.top() + h * 0.08, w * 0.44, h * 0.6);
    painter.setPen(QPen(QColor(110, 110, 110), std::max(1.5, w / 9)));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(shackle, 0, 180 * 16);
    painter.drawLine(QPointF(shackle.left(), shackle.center().y()), QPointF(shackle.left(), body.top()));
    painter.drawLine(QPointF(shackle.right(), shackle.center().y()), QPointF(shackle.right(), body.top()));
    painter.setPen(QPen(QColor(150, 110, 20), 1));
    painter.setBrush(QColor(235, 185, 60));
    painter.drawRoundedRect(body, w * 0.08, h * 0.08);
    painter.setBrush(QColor(90, 60, 10));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(body.center().x(), body.center().y()), w * 0.06, h * 0.06);
    painter.restore();
}

QIcon LockIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawLockIcon(painter, pixmap.rect());
    return QIcon(pixmap);
}
