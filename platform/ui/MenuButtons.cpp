/*
 * Recomputes a button's pressed and hover state from the cursor's position once its menu hides.
 */
#include "platform/ui/MenuButtons.h"

#include <QAbstractButton>
#include <QCursor>
#include <QMenu>
#include <QToolButton>

namespace platform {

void ShowReleasedAfterPopup(QAbstractButton& button)
{
    button.setDown(false);
    button.setAttribute(Qt::WA_UnderMouse, button.rect().contains(button.mapFromGlobal(QCursor::pos())));
    button.update();
}

void SetInstantMenu(QToolButton& button, QMenu* menu)
{
    button.setMenu(menu);
    button.setPopupMode(QToolButton::InstantPopup);
    // With the button as context, the connection ends before the captured reference can dangle.
    QObject::connect(menu, &QMenu::aboutToHide, &button, [&button] { ShowReleasedAfterPopup(button); });
}

}  // namespace platform
