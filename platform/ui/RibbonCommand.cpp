/*
 * Keeps the element enabled as its action is, and runs the command by id through the registry.
 */
#include "platform/ui/RibbonCommand.h"

#include "platform/framework/CommandRegistry.h"

#include <QAction>
#include <QWidget>

namespace platform {

RibbonCommand::RibbonCommand(CommandRegistry& registry, uint id, QWidget* element)
    : QObject(element), m_registry(registry), m_id(id), m_action(registry.createAction(id, QString(), this))
{
    connect(m_action, &QAction::changed, this, [this, element] {
        element->setEnabled(m_action->isEnabled());
        emit stateChanged();
    });
    // Runs after the connection above, so a change made by this first update already reaches the
    // element.
    registry.updateActions({m_action});
}

bool RibbonCommand::isChecked() const
{
    return m_action->isCheckable() && m_action->isChecked();
}

bool RibbonCommand::trigger()
{
    emit used();
    return m_registry.execute(m_id);
}

}  // namespace platform
