/*
 * Clips the painter to the client rectangle minus `covered` while the gradient spans the full
 * width, so a colour's position does not depend on `covered`; restore() brings back the caller's
 * clip.
 */
#include "annotation/ViewBackground.h"

#include "platform/core/Color.h"
#include "settings/ViewSettings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRegion>

void FillViewBackground(QPainter& painter, QSize client, const QRect& covered)
{
    QLinearGradient gradient(0, 0, client.width(), 0);
    gradient.setColorAt(0, platform::toQColor(g_ViewSettings.gradient2));
    gradient.setColorAt(1, platform::toQColor(g_ViewSettings.gradient1));
    const QRect all(QPoint(0, 0), client);
    painter.save();
    painter.setClipRegion(QRegion(all).subtracted(covered));
    painter.fillRect(all, gradient);
    painter.restore();
}
