#include "annotation/LineStyleMenuItem.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// The text column is four menu images wide.
int TextColumnWidth()
{
    return 4 * QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
}

constexpr int kInset = 5;

class LineStyleEntry : public QWidget {
public:
    LineStyleEntry(CLineStyleMenuItem& item, QWidget* parent) : QWidget(parent), m_item(item)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
    }

    QSize sizeHint() const override
    {
        return CLineStyleMenuItem::SizeFor(m_item.GetWidthValue(), fontMetrics().height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool highlighted = underMouse();
        const QRect area = rect().adjusted(1, 1, -1, -1);
        painter.fillRect(area, palette().brush(highlighted ? QPalette::Highlight : QPalette::Window));
        if (m_item.IsTicked())
            qDrawShadePanel(&painter, rect(), palette(), true, 1);
        else if (highlighted)
            qDrawShadePanel(&painter, rect(), palette(), false, 1);

        const int textWidth = TextColumnWidth();
        painter.setPen(palette().color(highlighted ? QPalette::HighlightedText : QPalette::WindowText));
        painter.drawText(QRect(kInset, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         m_item.text());
        const int barLeft = kInset + textWidth + kInset;
        const int barRight = width() - kInset;
        const int thickness = std::max(m_item.GetWidthValue(), 0);
        if (barRight > barLeft && thickness > 0)
            painter.fillRect(QRect(barLeft, (height() - thickness) / 2, barRight - barLeft, thickness),
                             palette().color(QPalette::WindowText));
    }

    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        m_item.trigger();
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* menu = qobject_cast<QMenu*>(w))
                menu->close();
    }

private:
    CLineStyleMenuItem& m_item;
};

}  // namespace

CLineStyleMenuItem::CLineStyleMenuItem(int32_t width, uint commandId, const QString& text, bool ticked, QObject* parent)
    : QWidgetAction(parent), m_width(width), m_commandId(commandId), m_ticked(ticked)
{
    setText(text);
}

QSize CLineStyleMenuItem::SizeFor(int32_t width, int textHeight)
{
    return {TextColumnWidth() + 50, std::max(textHeight, int(width)) + 4};
}

QWidget* CLineStyleMenuItem::createWidget(QWidget* parent)
{
    return new LineStyleEntry(*this, parent);
}
