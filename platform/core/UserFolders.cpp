/*
 * Finds the user's standard folders and the volumes worth browsing, using Qt's path and storage
 * queries. The volume list is made in two steps: the system's mounts are reduced to plain pairs,
 * then a separate overload filters and sorts them, so its rules work on any given list.
 */
#include "platform/core/UserFolders.h"

#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>

namespace platform {

namespace {

QStandardPaths::StandardLocation locationOf(UserFolder folder)
{
    switch (folder) {
    case UserFolder::Desktop:
        return QStandardPaths::DesktopLocation;
    case UserFolder::Documents:
        return QStandardPaths::DocumentsLocation;
    case UserFolder::Downloads:
        return QStandardPaths::DownloadLocation;
    case UserFolder::Pictures:
        return QStandardPaths::PicturesLocation;
    }
    // Reached for a value outside the enumeration.
    return QStandardPaths::DocumentsLocation;
}

bool onRemovableMedia(const QString& root)
{
    // The closing slash keeps a mount such as /mediastore from counting as removable.
    for (const char* folder : {"/media/", "/run/media/"}) {
        if (root.startsWith(QLatin1String(folder)))
            return true;
    }
    return false;
}

}  // namespace

QString userFolderPath(UserFolder folder)
{
    QString path = QStandardPaths::writableLocation(locationOf(folder));
    // Stops at one character, so the root "/" is not cut to nothing.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString folderDisplayName(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // "/home/ana/Pictures" gives "Pictures"; a path ending in "/" gives an empty name.
    return slash < 0 ? path : path.mid(slash + 1);
}

std::vector<BrowsableVolume> browsableVolumes()
{
    std::vector<MountedDevice> mounts;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        // Volumes that are not ready are left out before the filter sees them.
        if (storage.isValid() && storage.isReady())
            mounts.push_back({storage.rootPath(), QString::fromLocal8Bit(storage.device())});
    }
    return browsableVolumes(mounts);
}

std::vector<BrowsableVolume> browsableVolumes(const std::vector<MountedDevice>& mounts)
{
    // Added without looking at the mounts, so the list is never empty.
    std::vector<BrowsableVolume> volumes{{QStringLiteral("/"), true}};
    QStringList roots;
    for (const MountedDevice& mount : mounts) {
        // Loop devices carry packaged software images (snaps), not the
        // user's files, and would crowd out the volumes that do.
        if (mount.root == QLatin1String("/") || !mount.device.startsWith(QLatin1String("/dev/")) ||
            mount.device.startsWith(QLatin1String("/dev/loop")) || roots.contains(mount.root))
            continue;
        roots.append(mount.root);
    }
    // Sorted apart from "/", which keeps its first place.
    std::sort(roots.begin(), roots.end());
    for (const QString& root : roots)
        volumes.push_back({root, !onRemovableMedia(root)});
    return volumes;
}

}  // namespace platform
