/*
 * Shows a colour as a property row: a swatch with text in the list, a ColorButton while it is
 * edited. The base item holds the colour as a uint, and kAutomatic marks the automatic choice, so
 * painting, formatting and editing each test for it before using the number as a colour.
 */
#include "platform/ui/ColorPropertyItem.h"

#include "platform/ui/ColorButton.h"

#include <QPainter>

namespace platform {

ColorPropertyItem::ColorPropertyItem(const QString& name, COLORREF color, const QString& description, quintptr data)
    : PropertyItem(name, uint(color), description, data)
{
}

void ColorPropertyItem::enableAutomaticButton(const QString& label, COLORREF automaticColor)
{
    m_automaticLabel = label;
    m_automaticColor = automaticColor;
}

QString ColorPropertyItem::formatValue() const
{
    const COLORREF c = color();
    if (c == kAutomatic)
        return m_automaticLabel;
    return QStringLiteral("%1; %2; %3").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c));
}

void ColorPropertyItem::paintValue(QPainter& painter, const QRect& rect) const
{
    const COLORREF c = color() == kAutomatic ? m_automaticColor : color();
    // The swatch is a square inset by 2 pixels: in a row 20 high it measures 16 by 16, and the
    // text starts 24 pixels in.
    const QRect swatch(rect.left() + 2, rect.top() + 2, rect.height() - 4, rect.height() - 4);
    painter.fillRect(swatch, toQColor(c));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.drawText(rect.adjusted(swatch.width() + 8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     formatValue());
}

QWidget* ColorPropertyItem::createEditor(QWidget* parent, const QRect& valueRect)
{
    auto* button = new ColorButton(parent);
    button->enableAutomaticButton(m_automaticLabel, m_automaticColor);
    button->enableOtherButton(m_otherLabel);
    if (color() == kAutomatic)
        button->setAutomatic(true);
    else
        button->setColor(color());
    // The button is also the connection's context, so the connection ends with the editor.
    QObject::connect(button, &ColorButton::colorChosen, button,
                     [this, button] { updateFromEditor(uint(button->isAutomatic() ? kAutomatic : button->color())); });
    button->setGeometry(valueRect);
    return button;
}

}  // namespace platform
