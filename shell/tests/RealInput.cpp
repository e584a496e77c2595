#include "shell/tests/RealInput.h"

#include "shell/XMainFrame.h"

#include <QToolButton>

QToolButton* commandButton(XMainFrame& frame, unsigned id)
{
    for (QToolButton* button : frame.findChildren<QToolButton*>())
        if (button->isVisible() && button->defaultAction() && frame.commands().commandOf(button->defaultAction()) == id)
            return button;
    return nullptr;
}
