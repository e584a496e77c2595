#include "platform/framework/TextEditorKeysFirst.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace platform {
namespace {

// A shortcut override that no widget on the way from the focus to the
// window has claimed arrives here; claiming it turns the key into an
// ordinary key press for the focus widget.
class TextEditorKeysFirst : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && editableTextHasFocus()) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool editableTextHasFocus()
    {
        // Text editors, and only while they are editable, take keyboard
        // text input: line edits, text edits, editable combo and spin boxes.
        const QWidget* focus = QApplication::focusWidget();
        return focus && focus->testAttribute(Qt::WA_InputMethodEnabled);
    }
};

}  // namespace

void GiveTextEditorsKeysFirst(QWidget& window)
{
    window.installEventFilter(new TextEditorKeysFirst(&window));
}

}  // namespace platform
