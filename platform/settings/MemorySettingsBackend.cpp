/*
 * Serves a settings store from nested ordered maps, without touching a disk. Case-folded names are
 * the map keys, and the spelling first written is kept beside them for the listing methods to
 * return. Each method that changes data checks the writable flag first and leaves the maps as they
 * are when it is off; reads ignore the flag.
 */
#include "platform/settings/MemorySettingsBackend.h"

namespace platform {

namespace {
QString fold(const QString& name)
{
    return name.toCaseFolded();
}
}  // namespace

std::optional<QVariant> MemorySettingsBackend::value(const QString& group, const QString& name) const
{
    const auto g = m_groups.constFind(fold(group));
    if (g == m_groups.constEnd())
        return std::nullopt;
    const auto v = g->values.constFind(fold(name));
    if (v == g->values.constEnd())
        return std::nullopt;
    return v->value;
}

bool MemorySettingsBackend::setValue(const QString& group, const QString& name, const QVariant& value)
{
    if (!m_writable)
        return false;
    // operator[] creates a missing group, so an empty name marks a new one. A later write under
    // another letter case finds the same key and keeps the first spelling.
    Group& g = m_groups[fold(group)];
    if (g.name.isEmpty())
        g.name = group;
    Entry& e = g.values[fold(name)];
    if (e.name.isEmpty())
        e.name = name;
    e.value = value;
    return true;
}

bool MemorySettingsBackend::removeValue(const QString& group, const QString& name)
{
    if (!m_writable)
        return false;
    const auto g = m_groups.find(fold(group));
    // A missing group or value still counts as removed. A group emptied here stays in the map, so
    // groups() still lists it.
    if (g != m_groups.end())
        g->values.remove(fold(name));
    return true;
}

bool MemorySettingsBackend::removeGroup(const QString& group)
{
    if (!m_writable)
        return false;
    m_groups.remove(fold(group));
    return true;
}

QStringList MemorySettingsBackend::groups() const
{
    QStringList names;
    for (const Group& g : m_groups)
        names << g.name;
    return names;
}

QStringList MemorySettingsBackend::valueNames(const QString& group) const
{
    QStringList names;
    const auto g = m_groups.constFind(fold(group));
    if (g != m_groups.constEnd()) {
        for (const Entry& e : g->values)
            names << e.name;
    }
    return names;
}

}  // namespace platform
