/*
 * Keeps the file dialogs' last filters, the listed image types and the drive flags, and moves them
 * between memory and three settings groups. load reads the first-run marker before the drive
 * flags, because the marker decides whether those are read or derived. The type flags pass through
 * a mutex as a whole set, and the mutex guards nothing else in the class.
 */
#include "settings/FileDialogState.h"

#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

FileDialogState g_FileDialogState;

namespace {

using Table = SettingsTable<FileDialogState>;

const Table& filterTable()
{
    static const auto t = Table(groups::kFormat10)
                              .integer("LastOpen", &FileDialogState::lastOpen)
                              .integer("LastSave", &FileDialogState::lastSave);
    return t;
}

// The record here is the bare array, so the store can be read and written on a copy without
// holding the lock. The names run from Format0 to Format18, without padding.
const SettingsTable<FileDialogState::Formats>& formatTable()
{
    static const auto t = [] {
        SettingsTable<FileDialogState::Formats> t(groups::kTreeView);
        for (size_t i = 0; i < FileDialogState::kFormatCount; ++i)
            t.integer(
                QStringLiteral("Format%1").arg(i), [i](auto& formats) -> auto& { return formats[i]; }, 0, 1);
        return t;
    }();
    return t;
}

const QString kDriveGroup = QString::fromLatin1(groups::kListDrive);

const SettingsTable<int32_t>& firstRunTable()
{
    static const auto t = SettingsTable<int32_t>(kDriveGroup).integer("FirstLoad", kWholeRecord);
    return t;
}

const Table& driveTable()
{
    static const auto t = [] {
        Table t(kDriveGroup);
        for (size_t i = 0; i < FileDialogState::kDriveCount; ++i)
            t.integer(
                QStringLiteral("Drive%1").arg(i), [i](auto& state) -> auto& { return state.drives[i]; }, 0, 1);
        return t;
    }();
    return t;
}

}  // namespace

FileDialogState::FileDialogState()
{
    // Neither array has an initializer in the class, so without these fills their contents would
    // be indeterminate.
    drives.fill(1);
    m_formats.fill(1);
}

FileDialogState::Formats FileDialogState::treeViewFormats() const
{
    QMutexLocker lock(&m_formatsLock);
    // The returned copy is made before the lock is released.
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
    const FileDialogState defaults;
    filterTable().load(s, *this, defaults);
    // Filled locally and then handed over in one step, so a concurrent reader waits only for the
    // array copy and not for the store.
    Formats formats;
    formatTable().load(s, formats, defaults.treeViewFormats());
    setTreeViewFormats(formats);
    firstRunTable().load(s, firstLoad, defaults.firstLoad);
    if (firstLoad == 0) {
        driveTable().load(s, *this, defaults);
        return;
    }
    // The function is tested before the call because calling an empty std::function throws;
    // without one, every drive flag becomes 0.
    for (int i = 0; i < kDriveCount; ++i)
        drives[size_t(i)] = isFixedDrive && isFixedDrive(i) ? 1 : 0;
}

bool FileDialogState::isFirstRun(const platform::SettingsStore& s)
{
    // The class default of 1 serves as fallback, so a store without the marker reports a first
    // run.
    int32_t firstLoad = FileDialogState().firstLoad;
    firstRunTable().load(s, firstLoad, firstLoad);
    return firstLoad != 0;
}

void FileDialogState::save(platform::SettingsStore& s) const
{
    filterTable().save(s, *this);
    formatTable().save(s, treeViewFormats());
    // Only the stored marker becomes 0; the firstLoad member keeps its value until the next load.
    firstRunTable().save(s, 0);
    driveTable().save(s, *this);
}
