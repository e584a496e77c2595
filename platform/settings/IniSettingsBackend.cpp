/*
 * Keeps settings as group and name pairs in an INI file through QSettings, and finds them whatever
 * the case of their spelling. Reads and writes settle on one stored spelling, while removals go
 * through every match. Changes are refused when the file is not writable, and a change that was
 * accepted is known to have been kept only once sync succeeds.
 */
#include "platform/settings/IniSettingsBackend.h"

#include "platform/core/MessageService.h"

namespace platform {

namespace {

// The exact spelling first, so a file written by us costs no case folding.
QStringList matching(const QStringList& names, const QString& wanted)
{
    QStringList found;
    if (names.contains(wanted))
        found << wanted;
    // The exact spelling is skipped here as it is already in front. Names "Font" and "font" with
    // "font" wanted give "font", "Font", and callers that need one spelling take the first.
    for (const QString& n : names) {
        if (n != wanted && n.compare(wanted, Qt::CaseInsensitive) == 0)
            found << n;
    }
    return found;
}

QString key(const QString& group, const QString& name)
{
    // QSettings reads the slash as the separator between group and key.
    return group + QLatin1Char('/') + name;
}

}  // namespace

IniSettingsBackend::IniSettingsBackend(const QString& path) : m_settings(path, QSettings::IniFormat) {}

QStringList IniSettingsBackend::spellingsOfGroup(const QString& group) const
{
    return matching(m_settings.childGroups(), group);
}

QStringList IniSettingsBackend::spellingsOfValue(const QString& storedGroup, const QString& name) const
{
    // The group prefix is state of the shared m_settings. Without the matching endGroup, every
    // later key would be looked up below this group.
    m_settings.beginGroup(storedGroup);
    const QStringList names = m_settings.childKeys();
    m_settings.endGroup();
    return matching(names, name);
}

QString IniSettingsBackend::storedGroup(const QString& group) const
{
    const QStringList found = spellingsOfGroup(group);
    // An empty string means not found, and the callers test for that.
    return found.isEmpty() ? QString() : found.first();
}

QString IniSettingsBackend::storedValueName(const QString& storedGroup, const QString& name) const
{
    const QStringList found = spellingsOfValue(storedGroup, name);
    return found.isEmpty() ? QString() : found.first();
}

std::optional<QVariant> IniSettingsBackend::value(const QString& group, const QString& name) const
{
    if (group.isEmpty() || name.isEmpty())
        return std::nullopt;
    const QString g = storedGroup(group);
    if (g.isEmpty())
        return std::nullopt;
    const QString n = storedValueName(g, name);
    if (n.isEmpty())
        return std::nullopt;
    return m_settings.value(key(g, n));
}

bool IniSettingsBackend::setValue(const QString& group, const QString& name, const QVariant& value)
{
    if (group.isEmpty() || name.isEmpty() || refusedUnlessWritable())
        return false;
    // An existing spelling is reused: with "Window" in the file, a write to "window" changes
    // "Window" and adds no second group.
    QString g = storedGroup(group);
    if (g.isEmpty())
        g = group;
    QString n = storedValueName(g, name);
    if (n.isEmpty())
        n = name;
    m_settings.setValue(key(g, n), value);
    return true;
}

bool IniSettingsBackend::removeValue(const QString& group, const QString& name)
{
    if (refusedUnlessWritable())
        return false;
    // Removing just the first match would let another spelling of the same value show up at the
    // next read. Finding no match still counts as success.
    for (const QString& g : spellingsOfGroup(group)) {
        for (const QString& n : spellingsOfValue(g, name))
            m_settings.remove(key(g, n));
    }
    return true;
}

bool IniSettingsBackend::removeGroup(const QString& group)
{
    if (group.isEmpty() || refusedUnlessWritable())
        return false;
    // Removing a group takes its values and subgroups with it.
    for (const QString& g : spellingsOfGroup(group))
        m_settings.remove(g);
    return true;
}

QStringList IniSettingsBackend::groups() const
{
    return m_settings.childGroups();
}

QStringList IniSettingsBackend::valueNames(const QString& group) const
{
    const QString g = storedGroup(group);
    if (g.isEmpty())
        return {};
    m_settings.beginGroup(g);
    const QStringList names = m_settings.childKeys();
    m_settings.endGroup();
    return names;
}

bool IniSettingsBackend::isWritable() const
{
    return m_settings.isWritable();
}

bool IniSettingsBackend::sync()
{
    m_settings.sync();
    // A write error shows up in the status only after the sync above.
    if (m_settings.status() == QSettings::NoError)
        return true;
    reportUnkeptChanges();
    return false;
}

bool IniSettingsBackend::refusedUnlessWritable()
{
    if (m_settings.isWritable())
        return false;
    reportUnkeptChanges();
    return true;
}

void IniSettingsBackend::reportUnkeptChanges()
{
    if (m_unkeptReported)
        return;
    // Set before the box opens, so a further failure while it is showing cannot open another.
    m_unkeptReported = true;
    messageBox(QStringLiteral("Quorvane cannot save its settings in %1. The settings in use stay as they are until "
                              "the program ends, but changes will be lost.")
                   .arg(m_settings.fileName()),
               MB_OK | MB_ICONWARNING);
}

}  // namespace platform
