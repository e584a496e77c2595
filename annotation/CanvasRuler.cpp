/*
 * Draws inch rulers along the top and left edges of the client area. RulerMarks works out
 * positions, kinds and labels for one axis without painting; DrawCanvasRuler calls it for both
 * axes and passes the results to DrawMarks. Positions are client pixels, and canvasStart is where
 * the canvas begins on that axis, negative once its start lies outside the client.
 */
#include "annotation/CanvasRuler.h"

#include "annotation/ViewGeometry.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

// Ticks cover pixels 11 to 13 across the strip, and a dot sits on the last of these.
constexpr int32_t kTickFrom = 11;
constexpr int32_t kTickLength = 3;
constexpr int32_t kDotAt = 13;
// The line between the ruler and the picture.
constexpr int32_t kEdgeLine = kRulerMargin - 1;

enum class Edge { Top, Left };

void DrawMarks(QPainter& painter, Edge edge, const std::vector<RulerMark>& marks)
{
    const QFontMetrics metrics = painter.fontMetrics();
    for (const RulerMark& mark : marks) {
        if (mark.label) {
            const QRect box = edge == Edge::Top ? QRect(mark.pos, 0, kRulerMargin, kRulerMargin)
                                                : QRect(0, mark.pos, kRulerMargin, kRulerMargin);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop,
                             metrics.elidedText(QString::number(*mark.label), Qt::ElideRight, kRulerMargin));
        }
        const QColor ink = painter.pen().color();
        if (mark.kind == RulerMark::Kind::Tick) {
            painter.fillRect(edge == Edge::Top ? QRect(mark.pos, kTickFrom, 1, kTickLength)
                                               : QRect(kTickFrom, mark.pos, kTickLength, 1),
                             ink);
        } else {
            painter.fillRect(edge == Edge::Top ? QRect(mark.pos, kDotAt, 1, 1) : QRect(kDotAt, mark.pos, 1, 1), ink);
        }
    }
}

}  // namespace

std::vector<RulerMark> RulerMarks(int32_t canvasStart, int32_t zoomedExtent, int32_t clientExtent, int resolution,
                                  float zoom)
{
    // A resolution read from a file may be 0; the scale needs at least one
    // pixel per inch.
    const int res = std::max(resolution, 1);
    const RulerScale scale = RulerScaleFor(float(res) * zoom);
    const int d = scale.divisionsPerInch;
    const int k = scale.inchesPerLabel;
    std::vector<RulerMark> marks;
    // Starts near the client's edge, not at inch 0. With zoom 1, 96 pixels per inch and d = 8,
    // canvasStart 20 gives n = -1 at 20 - 12 = 8, and canvasStart -200 gives n = 16 at -8. The
    // zoom must be above 0, since pos has to grow for the loop to end.
    for (int n = static_cast<int>(-(float(canvasStart) / zoom * float(d) / float(res)));; ++n) {
        // Multiplying before dividing keeps rounding from adding up: at 100 pixels per inch and d
        // = 8, marks 1, 2 and 8 fall at 12, 25 and exactly 100.
        const int32_t pos = canvasStart + static_cast<int32_t>(float(res * n / d) * zoom);
        if (pos >= clientExtent)
            break;
        const bool labelled = n % (d * k) == 0;
        // The test for d > 1 comes first because d / 2 is 0 when d is 1.
        const bool halfInch = d > 1 && n % (d / 2) == 0;
        RulerMark mark{RulerMark::Kind::Tick, pos, std::nullopt};
        // Marks run on past the canvas, but numbers stay within it. A labelled n is a multiple of
        // d, so n / d is a whole inch.
        if (labelled && pos - canvasStart >= 0 && pos - canvasStart < zoomedExtent)
            mark.label = n / d;
        if (!labelled && !halfInch) {
            // With d = 8 and k = 1, n = 3 becomes a dot; with d = 1 and k = 5, the inches between
            // labels are dropped.
            if (n % k != 0)
                continue;
            mark.kind = RulerMark::Kind::Dot;
        }
        marks.push_back(mark);
    }
    return marks;
}

void DrawCanvasRuler(QPainter& painter, platform::Point canvasTopLeft, platform::Size zoomedCanvas, QSize client,
                     int resolution, float zoom, const QPalette& palette)
{
    painter.save();
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor face = palette.color(QPalette::Button);
    const QColor ink = palette.color(QPalette::WindowText);
    painter.fillRect(QRect(0, 0, client.width(), kRulerMargin), shadow);
    painter.fillRect(QRect(canvasTopLeft.x, 0, zoomedCanvas.cx, kRulerMargin), face);
    painter.fillRect(QRect(0, 0, kRulerMargin, client.height()), shadow);
    painter.fillRect(QRect(0, canvasTopLeft.y, kRulerMargin, zoomedCanvas.cy), face);

    QFont font = QApplication::font();
    font.setPixelSize(10);
    // Font and pen must be set before DrawMarks, which takes its text metrics and ink from the
    // painter.
    painter.setFont(font);
    painter.setPen(ink);
    DrawMarks(painter, Edge::Top, RulerMarks(canvasTopLeft.x, zoomedCanvas.cx, client.width(), resolution, zoom));
    DrawMarks(painter, Edge::Left, RulerMarks(canvasTopLeft.y, zoomedCanvas.cy, client.height(), resolution, zoom));

    // Painted after the marks to cover those that fall in the corner square; the edge lines follow
    // so that they stay on top.
    painter.fillRect(QRect(0, 0, kRulerMargin, kRulerMargin), shadow);
    painter.fillRect(QRect(0, kEdgeLine, client.width(), 1), ink);
    painter.fillRect(QRect(kEdgeLine, 0, 1, client.height()), ink);
    painter.restore();
}
