/*
 * Draws the direction icons side by side into one strip and has it cut into pixmaps, with the
 * matching names in a second list. The two lists and the preset numbers of the shadow angle code
 * share one order, so a change to one needs the same change in the others.
 */
#include "annotation/ShadowDirectionIcons.h"

#include "annotation/IconListProp.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr int kIconSize = 16;
constexpr QRgb kMask = 0xFFC0C0C0;

// A square with its shadow towards (dx, dy), drawn on the mask colour.
void drawShadowedSquare(QPainter& p, int left, int dx, int dy)
{
    // The square moves against the shadow so that the pair stays centred. With left 0 and dx 1 the
    // square starts at 3 and its shadow at 5; with dx -1 they swap places.
    const QRect square(left + 4 - dx, 4 - dy, 8, 8);
    p.fillRect(square.translated(2 * dx, 2 * dy), QColor(64, 64, 64));
    p.fillRect(square, QColor(255, 255, 255));
    p.setPen(QColor(0, 0, 0));
    p.drawRect(square.adjusted(0, 0, -1, -1));
}

}  // namespace

QList<QPixmap> ShadowDirectionIcons()
{
    QImage strip(5 * kIconSize, kIconSize, QImage::Format_RGB32);
    strip.fill(kMask);
    QPainter p(&strip);
    drawShadowedSquare(p, 0, 1, 1);
    drawShadowedSquare(p, kIconSize, -1, 1);
    drawShadowedSquare(p, 2 * kIconSize, 1, -1);
    drawShadowedSquare(p, 3 * kIconSize, -1, -1);
    p.setPen(QColor(0, 0, 0));
    p.drawEllipse(QRect(4 * kIconSize + 2, 2, 11, 11));
    p.drawLine(4 * kIconSize + 8, 8, 4 * kIconSize + 12, 4);
    // Painting has to end before the strip is read for cutting.
    p.end();
    return IconsFromStrip(strip, kIconSize, kMask);
}

QStringList ShadowDirectionNames()
{
    return {QStringLiteral("Lower Right"), QStringLiteral("Lower Left"), QStringLiteral("Upper Right"),
            QStringLiteral("Upper Left"), QStringLiteral("Custom")};
}
