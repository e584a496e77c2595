/*
 * Turns a widget's centre into screen coordinates for one xdotool move and click, and finds
 * command buttons for tests to click.
 */
#include "shell/tests/RealInput.h"

#include "shell/XMainFrame.h"

#include <QToolButton>

void clickAt(QPoint global)
{
    xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

void clickMiddleOf(const QWidget& widget)
{
    clickAt(widget.mapToGlobal(widget.rect().center()));
}

QToolButton* commandButton(XMainFrame& frame, unsigned id)
{
    // Searches all descendants; the first match wins when several visible buttons share the
    // command.
    for (QToolButton* button : frame.findChildren<QToolButton*>())
        if (button->isVisible() && button->defaultAction() && frame.commands().commandOf(button->defaultAction()) == id)
            return button;
    return nullptr;
}
