#pragma once

class QWidget;

namespace platform {

// While editable text has the focus inside `window`, every key goes to that
// editor and none of the window's shortcuts acts on it: typing Ctrl+B into a
// text makes it bold rather than running the window's Ctrl+B command. The
// shortcuts act again as soon as the focus leaves the text. Lives as long as
// the window.
void GiveTextEditorsKeysFirst(QWidget& window);

}  // namespace platform
