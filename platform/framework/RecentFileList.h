#pragma once

#include <QString>
#include <QStringList>

namespace platform {

class SettingsStore;

// The most recently used document paths, newest first, kept in the settings
// store as "Recent File List"/"File1".."FileN" so both programs and older
// settings files agree on where the list lives.
class RecentFileList {
public:
    static constexpr int kDefaultSize = 8;
    static inline const QString kGroup = QStringLiteral("Recent File List");

    explicit RecentFileList(int size = kDefaultSize);

    // Moves the path to the front (paths compare exactly: file systems here
    // are case-sensitive) and drops the oldest entry beyond the size.
    void add(const QString& path);
    void remove(const QString& path);
    const QStringList& paths() const { return m_paths; }

    void read(const SettingsStore& store);
    void write(SettingsStore& store) const;

private:
    int m_size;
    QStringList m_paths;
};

}  // namespace platform
