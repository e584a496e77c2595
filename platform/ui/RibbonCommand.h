#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace platform {

class CommandRegistry;

// Binds a ribbon element that is not a plain button (gallery, colour button,
// combo box) to its command: a hidden action carries the id, the element is
// enabled as the command's update handler decides, and using the element
// executes the command.
class RibbonCommand : public QObject {
    Q_OBJECT
public:
    RibbonCommand(CommandRegistry& registry, uint id, QWidget* element);

    uint id() const { return m_id; }
    CommandRegistry& registry() const { return m_registry; }
    QAction* action() const { return m_action; }
    bool isChecked() const;
    // Runs the command through the registry; false when it is disabled.
    bool trigger();

signals:
    // The user used the element; its command runs next.
    void used();
    // The update handler changed the enabled or checked state.
    void stateChanged();

private:
    CommandRegistry& m_registry;
    uint m_id;
    QAction* m_action;
};

}  // namespace platform
