#pragma once

#include <QString>

#include <vector>

namespace platform {

// The user's own folders as the XDG user directories name them
// (~/.config/user-dirs.dirs, what `xdg-user-dir PICTURES` answers), read on
// every call. No trailing "/"; empty when none is known.
enum class UserFolder { Desktop, Documents, Downloads, Pictures };
QString userFolderPath(UserFolder folder);

// The last component of a path: what a folder is called in a tree. A path
// without "/" is its own name.
QString folderDisplayName(const QString& path);

// A file system a user browses, named by where it is mounted.
struct BrowsableVolume {
    QString root;
    // Stays with the machine: not mounted where removable media go
    // (/media, /run/media).
    bool fixed = false;
};

// The root file system first, then every other mounted block device in the
// order of its mount point; pseudo and memory file systems and loop devices
// are left out.
std::vector<BrowsableVolume> browsableVolumes();

// A mount as the system lists it: where, and the device it mounts.
struct MountedDevice {
    QString root;
    QString device;
};
// The same, from a list of mounts.
std::vector<BrowsableVolume> browsableVolumes(const std::vector<MountedDevice>& mounts);

}  // namespace platform
