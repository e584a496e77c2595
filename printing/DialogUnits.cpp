#include "printing/DialogUnits.h"

#include <QFontMetrics>
#include <QWidget>

namespace {

const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

}  // namespace

DialogUnits::DialogUnits(const QWidget& dialog)
{
    const QFontMetrics metrics = dialog.fontMetrics();
    // The average over both cases, rounded, as the templates were laid out with.
    m_baseX = (metrics.horizontalAdvance(kAlphabet) / 26 + 1) / 2;
    m_baseY = metrics.height();
}

QRect DialogUnits::rect(int left, int top, int width, int height) const
{
    return {x(left), y(top), x(width), y(height)};
}
