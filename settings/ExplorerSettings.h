#pragma once

#include "platform/core/UserFolders.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace platform {
class SettingsStore;
}

// The explorer tree's roots: the computer and the user's own folders, each
// with the name the tree shows and (but the computer) its path. An empty name
// means the folder is not known and never shown.
struct SpecialFolders {
    QString computerName;
    QString desktopName, desktopPath;
    QString documentsName, documentsPath;
    QString downloadsName, downloadsPath;
    QString picturesName, picturesPath;
};

// Finds the special folders on this system: the computer by its host name,
// the others after the XDG user directories.
SpecialFolders FindSpecialFolders();

// The explorer's roots and drives (group Explorer). Drive records are the
// volumes found at start, in order; the values Drive%02d and State%02d count
// records, and DrivePath%02d names the volume each record stood for.
struct ExplorerSettings {
    static constexpr int kDriveCount = 26;
    static constexpr int32_t kExpanded = 32;

    struct Drive {
        int32_t shown = 0;
        int32_t state = 0;
        QString root;  // empty: a record without a volume
    };

    int32_t showDesktop = 1;
    int32_t showDocuments = 1;
    int32_t showPictures = 1;
    int32_t showDownloads = 0;
    // The special folders' expand states, written by the explorer.
    int32_t desktopState = 0;
    int32_t documentsState = 0;
    int32_t downloadsState = 0;
    int32_t picturesState = 0;
    std::array<Drive, kDriveCount> drives;
    int32_t driveCount = 0;
    SpecialFolders folders;

    // Takes the volumes (at most 26) as the drive records and reads the
    // group. On the first load (FirstLoad non-zero) only fixed volumes are
    // shown, every state is 0, and the group is written at once. Each record
    // is also stored with its mount point (DrivePath%02d): a volume takes the
    // flag and state stored with its own mount point, whatever index they
    // have now, and one not stored before is treated as on a first load. A
    // group without any mount point is read by index.
    void load(platform::SettingsStore& store, const std::vector<platform::BrowsableVolume>& volumes);
    // FirstLoad 0, the 26 shown flags with their mount points and the four
    // root flags.
    void save(platform::SettingsStore& store) const;
    // The states of the shown drives, the mount points and the special
    // folders' states.
    void saveExpandStates(platform::SettingsStore& store) const;
    // Whether record i holds a volume that stays with the machine.
    bool isFixedDrive(int index) const;

private:
    std::array<bool, kDriveCount> m_fixed{};
};

extern ExplorerSettings g_ExplorerSettings;
