#pragma once

#include <QString>

#include <functional>

// Moving the My Work store's files into another data folder. The store
// always lands in "<data folder>/ImageDB"; a move either completes or
// changes nothing.

// Whether path is folder itself or lies below it, by whole components of
// their canonical forms (links resolved where the paths exist).
bool IsSameOrBelow(const QString& path, const QString& folder);

// Why a chosen data folder can't take the store; empty when it can. Refused:
// the store folder and anything below it, the installation folder and
// anything below it, a folder we can't write into, and one whose ImageDB
// already holds files.
QString RefuseDataFolder(const QString& chosen, const QString& storeFolder, const QString& installFolder);

struct MyWorkStoreMove {
    enum Result { Moved, Unchanged, Refused, CopyFailed };
    Result result = Unchanged;
    // The store folder after the move: the target when moved, else the old.
    QString storeFolder;
    // For the user: why nothing moved, or what stayed in the old folder.
    QString message;
};

// Copies the store's contents into a new, empty "<dataFolder>/ImageDB",
// then removes from the old folder each file that arrived with its size,
// and the old folder itself once it is empty. A failed copy leaves the old
// folder as it was and takes the partial copy away. copyContents copies a
// folder's contents into an existing folder (FolderCopier's by default).
MyWorkStoreMove MoveMyWorkStore(const QString& storeFolder, const QString& dataFolder,
                                std::function<bool(const QString& source, const QString& target)> copyContents = {});
