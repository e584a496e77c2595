/*
 * Draws the program's cursors in code on first request and keeps them in a table by id.
 * ProgramCursor looks an id up and has MakeCursor paint it when it is missing; the painting
 * combines an arrow or a cross with small pictures and marks. Pixmaps need a running GUI
 * application, so nothing is drawn before the first call.
 */
#include "common/ProgramCursors.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace {

constexpr int kSize = 32;

// A small framed picture: what is being dragged, or the layer hovered.
void DrawPicture(QPainter& p, const QRect& r)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 130, 200));
    // For the 14 by 11 picture at (12, 14) the blue area runs from (14, 16) to (24, 19), leaving a
    // white margin inside the frame. The green triangle is then painted over it with its peak at
    // (18, 18).
    p.drawRect(r.adjusted(2, 2, -1, -r.height() / 2));
    p.setBrush(QColor(60, 160, 80));
    p.drawPolygon(QPolygon({r.bottomLeft() + QPoint(2, -1), QPoint(r.center().x(), r.center().y() - 1),
                            r.bottomRight() + QPoint(-1, -1)}));
}

void DrawArrow(QPainter& p)
{
    // The tip lies at (0, 0), which is the default hot spot, so cursors with an arrow need not set
    // one.
    const QPolygon arrow({{0, 0}, {0, 15}, {4, 11}, {7, 17}, {9, 16}, {6, 10}, {11, 10}});
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
}

void DrawCross(QPainter& p, QPoint at)
{
    // The wide white lines go first and leave an edge around the black ones, which keeps the cross
    // visible on dark images.
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(at.x() - 7, at.y(), at.x() + 7, at.y());
    p.drawLine(at.x(), at.y() - 7, at.x(), at.y() + 7);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(at.x() - 7, at.y(), at.x() + 7, at.y());
    p.drawLine(at.x(), at.y() - 7, at.x(), at.y() + 7);
}

QCursor MakeCursor(int id)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPoint hotSpot(0, 0);
    switch (id) {
    case kCursorOverMyWork:
        DrawArrow(p);
        DrawPicture(p, QRect(12, 14, 14, 11));
        // A green plus centred on (26, 26), overlapping the picture's lower right corner.
        p.setPen(QPen(QColor(0, 140, 0), 2));
        p.drawLine(26, 22, 26, 30);
        p.drawLine(22, 26, 30, 26);
        break;
    case kCursorLabelTool:
        DrawCross(p, {7, 7});
        // The hot spot must match the centre given to DrawCross, or clicks would land beside the
        // cross.
        hotSpot = {7, 7};
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(230, 40, 40));
        p.drawEllipse(QRect(14, 14, 15, 15));
        p.setPen(Qt::white);
        p.drawLine(22, 17, 22, 26);
        p.drawLine(20, 19, 22, 17);
        break;
    case kCursorDragPicture:
        DrawArrow(p);
        DrawPicture(p, QRect(12, 14, 16, 12));
        break;
    case kCursorColorChecker:
        DrawCross(p, {7, 7});
        hotSpot = {7, 7};
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRect(15, 15, 14, 14));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(std::array{QColor(220, 0, 0), QColor(0, 170, 0), QColor(0, 0, 220)}[size_t(i)]);
            // The bars start at x 17, 21 and 25; with their outlines they end at 28, just inside
            // the frame's right edge at 29.
            p.drawRect(QRect(17 + 4 * i, 18, 3, 8));
        }
        break;
    case kCursorImageLayer:
        DrawArrow(p);
        DrawPicture(p, QRect(13, 13, 14, 11));
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(11, 11, 18, 15));
        break;
    case kCursorOverExplorer:
        DrawArrow(p);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygon({{12, 16}, {17, 16}, {19, 18}, {29, 18}, {29, 28}, {12, 28}}));
        // Drawn after the folder shape so that the picture lies on top of it.
        DrawPicture(p, QRect(16, 20, 9, 7));
        break;
    case kCursorDropOut:
        DrawArrow(p);
        DrawPicture(p, QRect(12, 14, 14, 11));
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(21, 20, 29, 28);
        p.drawLine(29, 20, 21, 28);
        break;
    default:
        return QCursor(Qt::ArrowCursor);
    }
    // The painter must let go of the pixmap before the cursor takes it.
    p.end();
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

}  // namespace

const QCursor& ProgramCursor(int id)
{
    // Unknown ids get an entry too, holding the arrow. Inserting a new id can move the stored
    // cursors, so a returned reference should not be kept across calls with other ids.
    static QHash<int, QCursor> cursors;
    auto it = cursors.find(id);
    if (it == cursors.end())
        it = cursors.insert(id, MakeCursor(id));
    return *it;
}
