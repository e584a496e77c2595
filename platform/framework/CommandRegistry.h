#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class QAction;
class QMenu;

namespace platform {

// What an update handler decides for one command: enabled, checked, text.
// Whatever it leaves alone stays as it is on the command's actions.
class CommandUpdate {
public:
    explicit CommandUpdate(uint id) : m_id(id) {}

    uint id() const { return m_id; }
    void enable(bool on = true) { m_enabled = on; }
    void setCheck(bool on = true) { m_checked = on; }
    void setRadio(bool on = true) { m_checked = on; }
    void setText(const QString& text) { m_text = text; }

    bool enabled() const { return m_enabled; }
    std::optional<bool> checked() const { return m_checked; }
    std::optional<QString> text() const { return m_text; }

private:
    uint m_id;
    bool m_enabled = true;
    std::optional<bool> m_checked;
    std::optional<QString> m_text;
};

// Command ids (with their original numbers) mapped to handlers and update
// handlers, and bound to the QActions of menus, the ribbon, toolbars and
// shortcuts. Several actions may carry one id; they always show one state.
// A command without a handler is disabled. The update handlers run before a
// watched menu opens, on the update timer, and after each command.
class CommandRegistry : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using RangeHandler = std::function<void(uint id)>;
    using Updater = std::function<void(CommandUpdate&)>;

    explicit CommandRegistry(QObject* parent = nullptr);
    ~CommandRegistry() override;

    // Replaces what the id had. Without an updater the command is enabled.
    void add(uint id, Handler handler, Updater update = {});
    // Every id from first to last inclusive; ids added one by one take
    // precedence, then ranges in the order they were added.
    void addRange(uint first, uint last, RangeHandler handler, Updater update = {});
    void remove(uint id);
    // An update handler that decides for the id in place of its own, as a
    // view's rule does over its frame's; the id's handler stays. Without a
    // handler the id stays disabled.
    void overrideUpdate(uint id, Updater update);
    void removeUpdateOverride(uint id);
    bool contains(uint id) const;

    // Runs the id's update handler and reports its decision; an unknown id
    // comes back disabled.
    CommandUpdate query(uint id) const;
    // Runs the handler when the command exists and is enabled right now
    // (actions may show a state a moment old); true when it ran.
    bool execute(uint id);
    // Executes the command from the event loop, after the caller returns.
    void post(uint id);

    // Triggering the action executes the id; an action carries one id.
    void bind(QAction* action, uint id);
    QAction* createAction(uint id, const QString& text, QObject* parent);
    // The id bound to the action; 0 when it has none.
    uint commandOf(const QAction* action) const;
    // The picture every action bound from now on shows for its id, unless it
    // already has one; the program's window tier knows the pictures.
    void setIconSource(std::function<QIcon(uint)> source);

    void updateActions();
    void updateActions(const QList<QAction*>& actions);
    // Updates the menu's actions each time it (or one of its submenus) is
    // about to show.
    void watchMenu(QMenu* menu);
    // 0 stops the periodic update.
    void setUpdateInterval(int milliseconds);

signals:
    // A command's handler has run (through execute or post).
    void executed(uint id);

private:
    struct Entry {
        RangeHandler handler;
        Updater update;
    };
    struct Range {
        uint first;
        uint last;
        Entry entry;
    };

    const Entry* find(uint id) const;
    void onMenuAboutToShow();

    QHash<uint, Entry> m_commands;
    QHash<uint, Updater> m_updateOverrides;
    QList<Range> m_ranges;
    QHash<QAction*, uint> m_actions;
    QTimer m_timer;
    std::function<QIcon(uint)> m_iconSource;
};

}  // namespace platform
