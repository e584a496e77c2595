#include "settings/FileDialogState.h"

#include "platform/settings/SettingsStore.h"

FileDialogState g_FileDialogState;

FileDialogState::FileDialogState()
{
    drives.fill(1);
    m_formats.fill(1);
}

FileDialogState::Formats FileDialogState::treeViewFormats() const
{
    QMutexLocker lock(&m_formatsLock);
    return m_formats;
}

void FileDialogState::setTreeViewFormats(const Formats& formats)
{
    QMutexLocker lock(&m_formatsLock);
    m_formats = formats;
}

bool FileDialogState::showsFormat(int formatIndex) const
{
    if (formatIndex < 0 || formatIndex >= kFormatCount)
        return false;
    QMutexLocker lock(&m_formatsLock);
    return m_formats[size_t(formatIndex)] != 0;
}

void FileDialogState::load(const platform::SettingsStore& s, const std::function<bool(int)>& isFixedDrive)
{
    lastOpen = s.readInt("Format10", "LastOpen", 20);
    lastSave = s.readInt("Format10", "LastSave", 0);
    Formats formats;
    for (int i = 0; i < kFormatCount; ++i)
        formats[size_t(i)] = uint8_t(s.readIntInRange("TreeView", QStringLiteral("Format%1").arg(i), 1, 0, 1));
    setTreeViewFormats(formats);
    firstLoad = s.readInt("ListDrive", "FirstLoad", 1);
    for (int i = 0; i < kDriveCount; ++i) {
        if (firstLoad != 0)
            drives[size_t(i)] = isFixedDrive && isFixedDrive(i) ? 1 : 0;
        else
            drives[size_t(i)] = uint8_t(s.readIntInRange("ListDrive", QStringLiteral("Drive%1").arg(i), 1, 0, 1));
    }
}

void FileDialogState::save(platform::SettingsStore& s) const
{
    s.writeInt("Format10", "LastOpen", lastOpen);
    s.writeInt("Format10", "LastSave", lastSave);
    const Formats formats = treeViewFormats();
    for (int i = 0; i < kFormatCount; ++i)
        s.writeInt("TreeView", QStringLiteral("Format%1").arg(i), formats[size_t(i)]);
    s.writeInt("ListDrive", "FirstLoad", 0);
    for (int i = 0; i < kDriveCount; ++i)
        s.writeInt("ListDrive", QStringLiteral("Drive%1").arg(i), drives[size_t(i)]);
}
