/*
 * Remembers which volumes and user folders the explorer tree shows and how they are expanded,
 * across runs in which mounts come and go. load first lays the present volumes into the fixed set
 * of records, then gives them flags and states from first-load rules, by index or by mount point.
 * save writes the shown flags and saveExpandStates the expand states; both also write the mount
 * points and sync the store. The value tables are built on first use and shared by these methods.
 */
#include "settings/ExplorerSettings.h"

#include "settings/SettingsTable.h"

#include <QSysInfo>

#include <algorithm>

ExplorerSettings g_ExplorerSettings;

namespace {

using Table = SettingsTable<ExplorerSettings>;

const QString kGroup = QStringLiteral("Explorer");

const Table& rootTable()
{
    static const auto t = Table(kGroup)
                              .integer("ShowDesktop", &ExplorerSettings::showDesktop, 0, 1)
                              .integer("ShowDocuments", &ExplorerSettings::showDocuments, 0, 1)
                              .integer("ShowPictures", &ExplorerSettings::showPictures, 0, 1)
                              .integer("ShowDownloads", &ExplorerSettings::showDownloads, 0, 1);
    return t;
}

// The marker has a table of its own, whose record is a bare integer, so load can read it before
// deciding how to treat the drive records.
const SettingsTable<int32_t>& firstLoadTable()
{
    static const auto t = SettingsTable<int32_t>(kGroup).integer("FirstLoad", kWholeRecord);
    return t;
}

// Record i's value is named after its index, not its volume.
const Table& shownTable()
{
    // The names run from Drive00 to Drive25. Each accessor captures i by value because it is
    // called long after the loop has ended, and its auto parameter lets it accept a const record
    // as well as a writable one.
    static const auto t = [] {
        Table t(kGroup);
        for (size_t i = 0; i < ExplorerSettings::kDriveCount; ++i)
            t.integer(
                QString::asprintf("Drive%02zu", i), [i](auto& e) -> auto& { return e.drives[i].shown; }, 0, 1);
        return t;
    }();
    return t;
}

// The explorer tree writes the states; here they are only read.
const Table& stateTable()
{
    // These names, State00 to State25, must stay the same as those saveExpandStates builds by
    // hand.
    static const auto t = [] {
        Table t(kGroup);
        for (size_t i = 0; i < ExplorerSettings::kDriveCount; ++i)
            t.integer(
                QString::asprintf("State%02zu", i), [i](auto& e) -> auto& { return e.drives[i].state; });
        return t;
    }();
    return t;
}

// The mount point each record stood for when the flags were written, so that
// they follow their volume when mounts come and go.
const Table& drivePathTable()
{
    static const auto t = [] {
        Table t(kGroup);
        for (size_t i = 0; i < ExplorerSettings::kDriveCount; ++i)
            t.text(
                QString::asprintf("DrivePath%02zu", i), [i](auto& e) -> auto& { return e.drives[i].root; });
        return t;
    }();
    return t;
}

const Table& folderStateTable()
{
    static const auto t = Table(kGroup)
                              .integer("DesktopState", &ExplorerSettings::desktopState)
                              .integer("DocumentsState", &ExplorerSettings::documentsState)
                              .integer("DownloadsState", &ExplorerSettings::downloadsState)
                              .integer("PicturesState", &ExplorerSettings::picturesState);
    return t;
}

// A record not yet stored is shown, with its folders expanded.
const ExplorerSettings& storedDefaults()
{
    // These values differ from the zeros a Drive starts with, so they are passed to the table
    // explicitly.
    static const ExplorerSettings d = [] {
        ExplorerSettings d;
        for (ExplorerSettings::Drive& drive : d.drives) {
            drive.shown = 1;
            drive.state = ExplorerSettings::kExpanded;
        }
        return d;
    }();
    return d;
}

void findUserFolder(platform::UserFolder folder, QString& name, QString& path)
{
    // The name is derived from the path, so the path must be looked up first.
    path = platform::userFolderPath(folder);
    name = platform::folderDisplayName(path);
}

}  // namespace

SpecialFolders FindSpecialFolders()
{
    SpecialFolders f;
    f.computerName = QSysInfo::machineHostName();
    findUserFolder(platform::UserFolder::Desktop, f.desktopName, f.desktopPath);
    findUserFolder(platform::UserFolder::Documents, f.documentsName, f.documentsPath);
    findUserFolder(platform::UserFolder::Downloads, f.downloadsName, f.downloadsPath);
    findUserFolder(platform::UserFolder::Pictures, f.picturesName, f.picturesPath);
    return f;
}

void ExplorerSettings::load(platform::SettingsStore& s, const std::vector<platform::BrowsableVolume>& volumes)
{
    // Volumes beyond the 26th are dropped. The minimum is taken before the cast, so the count fits
    // the record array.
    driveCount = int32_t(std::min<size_t>(volumes.size(), kDriveCount));
    // All 26 records are rewritten, not just the used ones, so a repeated load with fewer volumes
    // leaves no old mount point behind. With three volumes, records 3 to 25 get an empty root and
    // count as not fixed.
    for (int i = 0; i < kDriveCount; ++i) {
        drives[size_t(i)].root = i < driveCount ? volumes[size_t(i)].root : QString();
        m_fixed[size_t(i)] = i < driveCount && volumes[size_t(i)].fixed;
    }
    rootTable().load(s, *this);
    folderStateTable().load(s, *this);
    // The 1 is also passed as the default, so a group without the marker counts as a first load.
    int32_t firstLoad = 1;
    firstLoadTable().load(s, firstLoad, firstLoad);
    // The root flags and folder states have already been read at this point, so the save below
    // writes the root flags as loaded. It also stores FirstLoad as 0, which keeps later loads out
    // of this branch.
    if (firstLoad != 0) {
        for (int i = 0; i < kDriveCount; ++i) {
            drives[size_t(i)].shown = m_fixed[size_t(i)] ? 1 : 0;
            drives[size_t(i)].state = 0;
        }
        save(s);
        return;
    }
    // Stored values go into a scratch record because their indexes may belong to other volumes
    // than the present ones; writing them straight into drives would mix the two.
    ExplorerSettings stored;
    shownTable().load(s, stored, storedDefaults());
    stateTable().load(s, stored, storedDefaults());
    if (!drivePathTable().isStored(s)) {
        // Written before the mount points were kept: by index, as then.
        for (int i = 0; i < kDriveCount; ++i) {
            drives[size_t(i)].shown = stored.drives[size_t(i)].shown;
            drives[size_t(i)].state = stored.drives[size_t(i)].state;
        }
        return;
    }
    drivePathTable().load(s, stored);
    for (int i = 0; i < kDriveCount; ++i) {
        Drive& drive = drives[size_t(i)];
        // Suppose a volume was stored as record 1 and a new mount has moved it to record 2: record
        // 2 finds the stored root at index 1 and takes its flag and state. An empty root is
        // refused, since it would otherwise match the first stored record without a volume. If a
        // root is stored twice, the lower index wins.
        const auto match = std::find_if(stored.drives.begin(), stored.drives.end(),
                                        [&](const Drive& d) { return !drive.root.isEmpty() && d.root == drive.root; });
        if (match != stored.drives.end()) {
            drive.shown = match->shown;
            drive.state = match->state;
        } else {
            // Reached by a volume not stored before and by a record without a volume; the latter
            // is never fixed, so it stays hidden.
            drive.shown = m_fixed[size_t(i)] ? 1 : 0;
            drive.state = 0;
        }
    }
}

void ExplorerSettings::save(platform::SettingsStore& s) const
{
    firstLoadTable().save(s, 0);
    shownTable().save(s, *this);
    drivePathTable().save(s, *this);
    rootTable().save(s, *this);
    s.sync();
}

void ExplorerSettings::saveExpandStates(platform::SettingsStore& s) const
{
    for (size_t i = 0; i < kDriveCount; ++i) {
        if (drives[i].shown != 0 && !drives[i].root.isEmpty())
            s.writeInt(kGroup, QString::asprintf("State%02zu", i), drives[i].state);
    }
    drivePathTable().save(s, *this);
    folderStateTable().save(s, *this);
    s.sync();
}

bool ExplorerSettings::isFixedDrive(int index) const
{
    // The range test comes first and guards the array access. The answer reflects the volumes
    // given to the last load, and before any load it is false for every index.
    return index >= 0 && index < kDriveCount && m_fixed[size_t(index)];
}
