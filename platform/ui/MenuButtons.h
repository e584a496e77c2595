#pragma once

class QAbstractButton;
class QMenu;
class QToolButton;

namespace platform {

// A popup's grab swallows the pointer's leaving, so a button that opened one
// would stay drawn pressed or lit after it closes: this draws the button as
// the pointer finds it now.
void ShowReleasedAfterPopup(QAbstractButton& button);

// The button opens the menu at once on a press and draws released again
// when the menu hides. The button does not own the menu.
void SetInstantMenu(QToolButton& button, QMenu* menu);

}  // namespace platform
