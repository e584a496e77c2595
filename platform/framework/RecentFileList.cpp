/*
 * Keeps distinct paths in order in memory; only write carries the changes made by add and remove
 * into the settings store.
 */
#include "platform/framework/RecentFileList.h"

#include "platform/settings/SettingsStore.h"

#include <QDir>

namespace platform {

namespace {

QString entryName(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

}  // namespace

RecentFileList::RecentFileList(int size) : m_size(size > 0 ? size : 1) {}

void RecentFileList::add(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString clean = QDir::cleanPath(path);
    m_paths.removeAll(clean);
    m_paths.prepend(clean);
    while (m_paths.size() > m_size)
        m_paths.removeLast();
}

void RecentFileList::remove(const QString& path)
{
    m_paths.removeAll(QDir::cleanPath(path));
}

void RecentFileList::read(const SettingsStore& store)
{
    m_paths.clear();
    for (int i = 0; i < m_size; ++i) {
        const QString path = store.readString(kGroup, entryName(i));
        // Gaps and repeats in the stored values are skipped, so later entries move up: File1 and
        // File3 alone become indexes 0 and 1.
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
}

void RecentFileList::write(SettingsStore& store) const
{
    for (int i = 0; i < m_size; ++i) {
        // Slots beyond the list are deleted, or a shortened list would bring old paths back on the
        // next read.
        if (i < m_paths.size())
            store.writeString(kGroup, entryName(i), m_paths[i]);
        else
            store.deleteValue(kGroup, entryName(i));
    }
}

}  // namespace platform
