#include "annotation/MyToolTipCtrl.h"

#include <QLinearGradient>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int kSeparatorGap = 4;
const QColor kSeparatorFrom(255, 201, 109);
const QColor kSeparatorTo(255, 247, 225);

}  // namespace

CMyToolTipCtrl::CMyToolTipCtrl(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void CMyToolTipCtrl::ShowTip(const QPoint& globalPos, const QString& label, const QString& description, int itemId)
{
    m_label = label;
    m_label.replace(u'\t', QStringLiteral("    "));
    m_description = description;
    m_iconShown = itemId != 0 && itemId != -1;
    resize(sizeHint());
    move(globalPos);
    show();
    update();
}

QFont CMyToolTipCtrl::LabelFont() const
{
    QFont shown = font();
    shown.setBold(IsLabelBold());
    return shown;
}

int CMyToolTipCtrl::TextLeft() const
{
    return kMargin + (m_iconShown ? kIconSize + kMargin : 0);
}

QRect CMyToolTipCtrl::LabelRect() const
{
    const QFontMetrics metrics(LabelFont());
    if (m_label.contains(u'\n'))
        return metrics.boundingRect(QRect(0, 0, std::max(1, m_maxWidth - TextLeft() - kMargin), 0), Qt::TextWordWrap,
                                    m_label);
    return QRect(0, 0, metrics.horizontalAdvance(m_label), metrics.height());
}

QRect CMyToolTipCtrl::DescriptionRect() const
{
    if (m_description.isEmpty())
        return {};
    return fontMetrics().boundingRect(QRect(0, 0, std::max(1, m_maxWidth - TextLeft() - kMargin), 0), Qt::TextWordWrap,
                                      m_description);
}

QSize CMyToolTipCtrl::sizeHint() const
{
    const QRect label = LabelRect();
    const QRect description = DescriptionRect();
    int width = TextLeft() + std::max(label.width(), description.width()) + kMargin;
    int height = kMargin + label.height() + kMargin;
    if (!description.isEmpty())
        height += 1 + kSeparatorGap + description.height() + kMargin;
    if (m_iconShown)
        height = std::max(height, kMargin + kIconSize + kMargin);
    return {width, height};
}

void CMyToolTipCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().toolTipBase());
    painter.setPen(palette().color(QPalette::ToolTipText));
    if (m_iconShown && !m_icon.isNull())
        painter.drawPixmap(kMargin, kMargin, m_icon.pixmap(kIconSize, kIconSize));

    const int left = TextLeft();
    const QRect label = LabelRect().translated(left, kMargin);
    painter.setFont(LabelFont());
    const bool centred = m_description.isEmpty() && !m_label.contains(u'\n');
    if (m_label.contains(u'\n'))
        painter.drawText(label, Qt::TextWordWrap, m_label);
    else if (centred)
        painter.drawText(QRect(left, 0, width() - left, height()), Qt::AlignVCenter | Qt::TextDontClip, m_label);
    else
        painter.drawText(label, Qt::TextDontClip, m_label);
    if (m_description.isEmpty())
        return;

    const int separatorY = label.bottom() + 1 + kSeparatorGap / 2;
    const int separatorWidth = width() - left - kMargin;
    QLinearGradient gradient(left, 0, left + separatorWidth, 0);
    gradient.setColorAt(0, kSeparatorFrom);
    gradient.setColorAt(1, kSeparatorTo);
    painter.fillRect(QRect(left, separatorY, separatorWidth, 1), gradient);
    painter.setFont(font());
    painter.drawText(DescriptionRect().translated(left, separatorY + 1 + kSeparatorGap / 2), Qt::TextWordWrap,
                     m_description);
}
