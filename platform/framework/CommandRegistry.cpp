/*
 * Keeps a table from command ids to handlers and update handlers, and mirrors each command's state
 * onto the bound QActions. Triggering a bound action goes through execute, which asks query
 * whether the command is enabled before running its handler. A refresh, whether from the timer, an
 * opening menu or a finished command, ends in updateActions, which queries the ids and applies the
 * decisions. An id has to be added before its actions can be enabled.
 */
#include "platform/framework/CommandRegistry.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace platform {

namespace {

void apply(QAction* action, const CommandUpdate& update)
{
    // Enabled is written every time, while the check mark and text are written only when the
    // updater set them. setCheckable comes before setChecked because QAction ignores a check on an
    // action that isn't checkable.
    action->setEnabled(update.enabled());
    if (const auto checked = update.checked()) {
        action->setCheckable(true);
        action->setChecked(*checked);
    }
    if (const auto text = update.text())
        action->setText(*text);
}

}  // namespace

CommandRegistry::CommandRegistry(QObject* parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&CommandRegistry::updateActions));
}

CommandRegistry::~CommandRegistry() = default;

void CommandRegistry::add(uint id, Handler handler, Updater update)
{
    // The plain handler is wrapped to take and drop the id, so execute can call single commands
    // and ranges the same way.
    m_commands.insert(id, {[handler = std::move(handler)](uint) { handler(); }, std::move(update)});
}

void CommandRegistry::addRange(uint first, uint last, RangeHandler handler, Updater update)
{
    m_ranges.append({first, last, {std::move(handler), std::move(update)}});
}

void CommandRegistry::remove(uint id)
{
    m_commands.remove(id);
}

void CommandRegistry::overrideUpdate(uint id, Updater update)
{
    // Overrides live apart from the command table, so one stays in force when its id is removed or
    // added again.
    m_updateOverrides.insert(id, std::move(update));
}

void CommandRegistry::removeUpdateOverride(uint id)
{
    m_updateOverrides.remove(id);
}

bool CommandRegistry::contains(uint id) const
{
    return find(id) != nullptr;
}

// The returned pointer refers into m_commands or m_ranges and holds only until either of them
// changes.
const CommandRegistry::Entry* CommandRegistry::find(uint id) const
{
    if (const auto it = m_commands.constFind(id); it != m_commands.constEnd())
        return &*it;
    for (const Range& r : m_ranges) {
        if (id >= r.first && id <= r.last)
            return &r.entry;
    }
    return nullptr;
}

CommandUpdate CommandRegistry::query(uint id) const
{
    CommandUpdate update(id);
    const Entry* entry = find(id);
    if (!entry)
        update.enable(false);
    else if (const auto override = m_updateOverrides.constFind(id); override != m_updateOverrides.constEnd())
        (*override)(update);
    else if (entry->update)
        entry->update(update);
    return update;
}

bool CommandRegistry::execute(uint id)
{
    const Entry* entry = find(id);
    if (!entry || !query(id).enabled())
        return false;
    // The handler may close the window that owns this registry, or change
    // the table it came from.
    const RangeHandler handler = entry->handler;
    // Turns null if the handler destroys this registry; execute must then touch no members, yet
    // still reports that the command ran.
    QPointer<CommandRegistry> alive(this);
    handler(id);
    if (!alive)
        return true;
    // Actions are refreshed before the signal, so receivers of executed already see the new state.
    updateActions();
    emit executed(id);
    return true;
}

void CommandRegistry::post(uint id)
{
    // Being queued on this object, the call is dropped if the registry is destroyed first. Whether
    // the command is enabled is decided when it runs, not when it is posted.
    QMetaObject::invokeMethod(
        this, [this, id] { execute(id); }, Qt::QueuedConnection);
}

void CommandRegistry::bind(QAction* action, uint id)
{
    // Signals are connected only on the first bind; a second connection would run the command
    // twice per trigger. The id is looked up at trigger time, so rebinding from 5 to 7 simply
    // makes the action execute 7.
    if (!m_actions.contains(action)) {
        connect(action, &QAction::triggered, this, [this, action] { execute(m_actions.value(action)); });
        connect(action, &QObject::destroyed, this, [this, action] { m_actions.remove(action); });
    }
    m_actions.insert(action, id);
    action->setData(id);
    if (m_iconSource && action->icon().isNull())
        action->setIcon(m_iconSource(id));
}

void CommandRegistry::setIconSource(std::function<QIcon(uint)> source)
{
    m_iconSource = std::move(source);
}

QAction* CommandRegistry::createAction(uint id, const QString& text, QObject* parent)
{
    auto* action = new QAction(text, parent);
    bind(action, id);
    return action;
}

uint CommandRegistry::commandOf(const QAction* action) const
{
    return m_actions.value(const_cast<QAction*>(action), 0);
}

void CommandRegistry::updateActions()
{
    updateActions(m_actions.keys());
}

void CommandRegistry::updateActions(const QList<QAction*>& actions)
{
    // One update handler call per id, however many actions show it.
    QHash<uint, CommandUpdate> decided;
    for (QAction* action : actions) {
        const auto bound = m_actions.constFind(action);
        if (bound == m_actions.constEnd())
            continue;
        // For actions bound to 5, 5 and 7, query runs twice and the second action reuses the first
        // result.
        auto it = decided.find(*bound);
        if (it == decided.end())
            it = decided.insert(*bound, query(*bound));
        apply(action, *it);
    }
}

void CommandRegistry::watchMenu(QMenu* menu)
{
    // The unique connection lets a menu be watched again on each opening without piling up
    // updates.
    connect(menu, &QMenu::aboutToShow, this, &CommandRegistry::onMenuAboutToShow, Qt::UniqueConnection);
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu())
            watchMenu(sub);
    }
}

void CommandRegistry::onMenuAboutToShow()
{
    auto* menu = qobject_cast<QMenu*>(sender());
    if (!menu)
        return;
    // Submenus added since the menu was first watched.
    watchMenu(menu);
    updateActions(menu->actions());
}

void CommandRegistry::setUpdateInterval(int milliseconds)
{
    if (milliseconds <= 0) {
        m_timer.stop();
        return;
    }
    m_timer.start(milliseconds);
}

}  // namespace platform
