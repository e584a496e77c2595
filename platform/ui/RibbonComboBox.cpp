#include "platform/ui/RibbonComboBox.h"

#include "platform/ui/RibbonCommand.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

RibbonComboBox::RibbonComboBox(CommandRegistry& registry, uint id, bool editable, QWidget* parent)
    : QComboBox(parent), m_command(new RibbonCommand(registry, id, this))
{
    setEditable(editable);
    // Typed text is read by the command, never added to the list.
    setInsertPolicy(QComboBox::NoInsert);
    if (editable)
        lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::activated, m_command, &RibbonCommand::trigger);
}

bool RibbonComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // Enter runs the command once for any text; the box's own handling
    // would run it only for text matching an item, and then twice.
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_command->trigger();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

RibbonFontComboBox::RibbonFontComboBox(CommandRegistry& registry, uint id, QWidget* parent)
    : QFontComboBox(parent), m_command(new RibbonCommand(registry, id, this))
{
    setInsertPolicy(QComboBox::NoInsert);
    // As wide as a usual family name, not the longest one installed.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(14);
    connect(this, &QComboBox::activated, m_command, &RibbonCommand::trigger);
}

}  // namespace platform
