/*
 * Draws the page count centred at the top of the widget, asking the m_pages callback on each
 * paint, so an update() is enough to show a new number.
 */
#include "printing/XWndPrintPageNum.h"

#include "platform/core/StringTable.h"

#include <QPainter>

namespace {

constexpr uint32_t kPageCountText = 4333;

}  // namespace

XWndPrintPageNum::XWndPrintPageNum(std::function<int()> pages, QWidget* parent)
    : QWidget(parent), m_pages(std::move(pages))
{
    setObjectName(QStringLiteral("pageCount"));
}

QString XWndPrintPageNum::Text() const
{
    // The loaded text is a printf format and must hold one int conversion.
    return QString::asprintf(qPrintable(platform::LoadString(kPageCountText)), m_pages());
}

void XWndPrintPageNum::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().buttonText().color());
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop, Text());
}
