#include "shell/ribbon/GalleryPictures.h"

#include "shell/ribbon/AnnotationToolRules.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

constexpr int Width = 64;
constexpr int Height = 40;
constexpr int StripHeight = 16;

QPixmap strip(int count, int height, const std::function<void(QPainter&, QRect, int)>& draw)
{
    QPixmap pixmap(Width * count, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i)
        draw(painter, QRect(i * Width, 0, Width, height).adjusted(6, 5, -6, -5), i);
    return pixmap;
}

void arrowHead(QPainter& painter, QPointF tip, QPointF from)
{
    const QLineF back(tip, from);
    QLineF left = back, right = back;
    left.setLength(8);
    right.setLength(8);
    left.setAngle(back.angle() + 25);
    right.setAngle(back.angle() - 25);
    painter.drawPolygon(QPolygonF({tip, left.p2(), right.p2()}));
}

// A line from left to right ending as the line-end style says.
void lineWithEnds(QPainter& painter, QRect area, int style)
{
    const QPointF a(area.left(), area.center().y()), b(area.right(), area.center().y());
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::black);
    painter.drawLine(a, b);
    const bool atStart = style == 3 || style == 5 || style == 7;
    const bool atEnd = style >= 2;
    const bool round = style >= 6;
    if (atEnd)
        round ? painter.drawEllipse(b, 4, 4) : arrowHead(painter, b, a);
    if (atStart)
        round ? painter.drawEllipse(a, 4, 4) : arrowHead(painter, a, b);
}

void shape(QPainter& painter, QRect area, int code)
{
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    switch (code) {
    case 1:
        painter.drawRect(area);
        break;
    case 2:
        painter.drawRoundedRect(area, 6, 6);
        break;
    case 3:
        painter.drawEllipse(area);
        break;
    case 4:
        painter.drawEllipse(QRect(area.center().x() - area.height() / 2, area.top(), area.height(), area.height()));
        break;
    case 5:
        painter.drawRect(area);
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("Text"));
        break;
    case 6:
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("{   }"));
        break;
    default:
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("[   ]"));
        break;
    }
}

}  // namespace

QPixmap HighlightStrip(int strength)
{
    return strip(8, Height, [strength](QPainter& painter, QRect area, int i) {
        const uint32_t argb = HighlightColorOf(strength * 8 + i);
        painter.fillRect(area, QColor::fromRgba(argb));
        painter.setPen(Qt::black);
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("Abc"));
    });
}

QPixmap DrawingStrip()
{
    return strip(DrawingItemCount, Height, [](QPainter& painter, QRect area, int i) {
        if (i < 8)
            lineWithEnds(painter, area, i + 1);
        else
            shape(painter, area, DrawingShapeCodeOf(i));
    });
}

QPixmap CalloutStrip()
{
    return strip(CalloutItemCount, Height, [](QPainter& painter, QRect area, int i) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 255, 220));
        const QRect box = area.adjusted(0, 0, 0, -8);
        const int kind = i % 5;
        if (kind == 1)
            painter.drawRoundedRect(box, 6, 6);
        else if (kind == 2)
            painter.drawEllipse(box);
        else
            painter.drawRect(box);
        const QPointF tail(area.left() + 8 + (i * 3) % (area.width() - 16), area.bottom());
        painter.drawLine(QPointF(box.center().x(), box.bottom()), tail);
    });
}

QPixmap LabelStrip()
{
    return strip(LabelItemCount, Height, [](QPainter& painter, QRect area, int i) {
        const QRect mark(area.center().x() - 13, area.center().y() - 13, 26, 26);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 220, 120));
        switch (i) {
        case 0:
            painter.drawEllipse(mark);
            break;
        case 1:
            painter.drawRect(mark);
            break;
        case 2:
            painter.drawRoundedRect(mark, 6, 6);
            break;
        case 3:
            painter.drawPolygon(QPolygon({QPoint(mark.center().x(), mark.top()), mark.bottomRight(), mark.bottomLeft()}));
            break;
        default:
            painter.drawPolygon(QPolygon({mark.topLeft(), QPoint(mark.right() - 6, mark.top()),
                                          QPoint(mark.right() + (i == 4 ? 6 : -12), mark.center().y()),
                                          QPoint(mark.right() - 6, mark.bottom()), mark.bottomLeft()}));
            break;
        }
        painter.drawText(mark, Qt::AlignCenter, QStringLiteral("1"));
    });
}

QPixmap LineWidthStrip()
{
    return strip(LineWidthItemCount, StripHeight, [](QPainter& painter, QRect area, int i) {
        painter.fillRect(QRect(area.left(), area.center().y() - i / 2, area.width(), i + 1), Qt::black);
    });
}

QPixmap TailStyleStrip()
{
    return strip(TailStyleItemCount, StripHeight, [](QPainter& painter, QRect area, int i) {
        lineWithEnds(painter, area.adjusted(0, -3, 0, 3), i + 1);
    });
}

QIcon RibbonGlyph(const QString& glyph)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(30, 70, 140));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}
