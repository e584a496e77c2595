/*
 * Paints the icon, the colour bar under it and the caption, and triggers the command when a colour
 * is chosen. sizeHint and paintEvent repeat the same offsets, so change them together.
 */
#include "platform/ui/RibbonColorButton.h"

#include "platform/ui/RibbonCommand.h"

#include <QStylePainter>

namespace platform {

namespace {

constexpr int IconSize = 16;
constexpr int BarHeight = 4;
constexpr int ArrowWidth = 12;

}  // namespace

RibbonColorButton::RibbonColorButton(CommandRegistry& registry, uint id, const QString& text, const QIcon& icon,
                                     QWidget* parent)
    : ColorButton(parent), m_command(new RibbonCommand(registry, id, this))
{
    setText(text);
    setIcon(icon);
    setToolTip(text);
    setAutoRaise(true);
    connect(this, &ColorButton::colorChosen, m_command, &RibbonCommand::trigger);
}

QSize RibbonColorButton::sizeHint() const
{
    const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + 4;
    // Without a caption the width is 4 + 16 + 4 + 12 = 36, and the height is at least 24.
    return {4 + IconSize + 4 + textWidth + ArrowWidth, qMax(IconSize + BarHeight + 4, fontMetrics().height() + 6)};
}

void RibbonColorButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    drawButtonFace(painter);

    // Centres icon and bar as one block: at height 24 the icon covers rows 2 to 17 and the bar 18
    // to 21.
    const int top = (height() - IconSize - BarHeight) / 2;
    const QRect picture(4, top, IconSize, IconSize);
    if (!icon().isNull())
        icon().paint(&painter, picture, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    painter.fillRect(QRect(picture.left(), picture.bottom() + 1, IconSize, BarHeight), toQColor(effectiveColor()));
    if (!text().isEmpty()) {
        // The picture's right edge is 19, so text starts at 24, just where sizeHint reserves room
        // for it.
        const QRect textArea(picture.right() + 5, 0, width() - picture.right() - 5 - ArrowWidth, height());
        painter.drawItemText(textArea, Qt::AlignVCenter | Qt::AlignLeft, palette(), isEnabled(), text());
    }
}

}  // namespace platform
