#pragma once

#include <QString>

// Copies folder trees, as moving the My Work store does: the caller deletes
// the old tree only after a copy reported success, so every failure must be
// reported.
//
// Entries skipped by rule are not failures: hidden ones (names starting with
// "."), and system ones: anything that is neither a regular file nor a
// folder (devices, pipes, sockets), and links to folders, which could lead
// the copy back into itself. Linux has no mark for temporary files, so none
// is skipped as temporary.
class FolderCopier {
public:
    // Copies the source folder into the existing target folder as a
    // subfolder of the same name. False when the target is the source or
    // lies below it, when either is not an existing folder, or when any
    // folder or file could not be made or copied.
    bool CopyFolder(const QString& sourceFolder, const QString& targetFolder) const;

    // Copies the files and subfolders of the source folder into the target
    // folder, replacing files of the same name; false at the first folder or
    // file that cannot be made or copied.
    bool CopyFolderContents(const QString& sourceFolder, const QString& targetFolder) const;
};
