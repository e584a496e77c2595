#pragma once

#include "settings/FileDialogState.h"

#include <QString>

#include <stop_token>
#include <vector>

// One entry of a folder as the explorer lists it: a folder (with what was
// read below it) or an image file of a listed format.
struct FolderEntry {
    QString name;
    bool isFolder = false;
    std::vector<FolderEntry> children;
};

// Folders before image files, each group by name without regard to case.
bool ExplorerOrder(const QString& leftName, bool leftIsFolder, const QString& rightName, bool rightIsFolder);

// The mounts of file systems that describe the system rather than hold
// files (proc, sysfs, cgroup, devtmpfs, ...), read once: folders on them are
// listed but never read.
class PseudoMounts {
public:
    // From /proc/self/mounts.
    static PseudoMounts current();
    // From mount-table text (device, mount point, type per line).
    static PseudoMounts fromMountTable(const QByteArray& table);
    bool contains(const QString& folder) const;

private:
    struct Mount {
        QString point;
        bool pseudo = false;
    };
    std::vector<Mount> m_mounts;
};

// What one fill needs to read folders: the listed formats and the pseudo
// mounts, copied when it starts so a settings change cannot reach it halfway.
struct ListingRules {
    FileDialogState::Formats formats{};
    PseudoMounts pseudo;
};

// The folder's subfolders (every one, hidden ones included; links to folders
// count as folders) and its image files of the listed formats, sorted; with
// depth 2 also each subfolder's own entries. A folder that cannot be read
// (or lies on a pseudo mount) gives nothing. Stops early, with what it has,
// when asked to.
std::vector<FolderEntry> ListFolder(const QString& folder, int depth, const ListingRules& rules,
                                    std::stop_token stop = {});

// The path of a name inside a folder ("/" plus "a" gives "/a").
QString JoinPath(const QString& folder, const QString& name);

// Whether the folder leads the path on whole components ("/home" leads
// "/home/u" and "/home", not "/homework").
bool LeadsPath(const QString& folder, const QString& path);
