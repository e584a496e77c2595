#include "appui/ProgressPane.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kComplete = 100;
const QColor kDoneColor(0, 0, 128);
const QColor kToDoColor(255, 255, 0);

QFont percentageFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}

}  // namespace

ProgressPane::ProgressPane(PercentageRule percentage, QWidget* parent)
    : QWidget(parent), m_percentage(std::move(percentage))
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

bool ProgressPane::OnProgress(platform::WPARAM done, platform::LPARAM total)
{
    const int percent = m_percentage(done, total);
    if (percent < 0 || percent == m_last)
        return false;
    m_last = percent;
    m_shown = percent == kComplete ? -1 : percent;
    // The operation runs on this thread: draw now, not when it is over.
    repaint();
    return true;
}

void ProgressPane::paintEvent(QPaintEvent*)
{
    if (m_shown < 0)
        return;
    QPainter painter(this);
    const int doneWidth = width() * m_shown / 100;
    painter.fillRect(0, 0, doneWidth, height(), kDoneColor);
    painter.fillRect(doneWidth, 0, width() - doneWidth, height(), kToDoColor);

    // White text on black, combined by exclusive or: the digits show in the
    // opposite colour of whatever part of the bar they cover.
    const QString text = QStringLiteral("%1%").arg(m_shown);
    const QFont font = percentageFont();
    const QFontMetrics metrics(font);
    QImage stamp(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_RGB32);
    stamp.fill(Qt::black);
    {
        QPainter textPainter(&stamp);
        textPainter.setFont(font);
        textPainter.setPen(Qt::white);
        textPainter.drawText(stamp.rect(), Qt::AlignLeft | Qt::AlignTop, text);
    }
    const int x = (width() - stamp.width()) / 2;
    const int y = std::max(3, (height() - stamp.height()) / 2);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(x, y, stamp);
}
