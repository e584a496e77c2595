/*
 * Checks a chosen data folder and moves the store's files there, copying first and deleting
 * second. RefuseDataFolder answers while the user is still choosing; MoveMyWorkStore looks at the
 * target's contents again, since they can change in between, and deletes nothing from the old
 * folder before the whole copy has succeeded. Folders are compared through CanonicalPath, so a
 * link to a folder counts as that folder.
 */
#include "shell/mywork/MyWorkStoreMove.h"

#include "common/BackgroundSaves.h"
#include "common/FolderCopier.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

const char* const kStoreFolderName = "ImageDB";

// The canonical form of a path, or its clean absolute form while it does not exist.
QString CanonicalPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool HoldsAnything(const QString& folder)
{
    // A folder that does not exist counts as empty; hidden files and broken links count as
    // contents.
    return !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

bool CanWriteInto(const QString& folder)
{
    // NewOnly makes the open fail when the name is taken, so the probe never overwrites or removes
    // a file it did not create.
    QFile probe(QDir(folder).filePath(QStringLiteral(".quorvane-write-probe")));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    probe.close();
    return probe.remove();
}

// Removes each file of the old folder that now lies in the target with the
// same size, then the folders left empty; the old folder's remaining entries.
int RemoveMovedFiles(const QString& oldFolder, const QString& target)
{
    const QDir old(oldFolder);
    QDirIterator files(oldFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        const QFileInfo copy(QDir(target).filePath(old.relativeFilePath(file.filePath())));
        // A file without a same-sized copy stays, such as one that appeared after the copying;
        // links stay too.
        if (!file.isSymLink() && copy.isFile() && copy.size() == file.size())
            QFile::remove(file.filePath());
    }
    QStringList folders;
    QDirIterator subfolders(oldFolder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                            QDirIterator::Subdirectories);
    // The iterator gives a folder before its subfolders, so prepending turns a, a/b into a/b, a:
    // children go first, and rmdir leaves a folder that still holds something.
    while (subfolders.hasNext())
        folders.prepend(subfolders.next());
    for (const QString& folder : folders)
        old.rmdir(folder);
    const int left = int(old.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size());
    if (left == 0)
        QDir().rmdir(oldFolder);
    return left;
}

}  // namespace

bool IsSameOrBelow(const QString& path, const QString& folder)
{
    const QString inner = CanonicalPath(path);
    const QString outer = CanonicalPath(folder);
    // The added slash keeps /data/ImageDB2 from passing as below /data/ImageDB; the root already
    // ends in one.
    return inner == outer || inner.startsWith(outer.endsWith(u'/') ? outer : outer + u'/');
}

QString RefuseDataFolder(const QString& chosen, const QString& storeFolder, const QString& installFolder)
{
    if (IsSameOrBelow(chosen, storeFolder))
        return QStringLiteral("Error: the new data folder can't be a sub-directory of the current data folder.");
    if (!installFolder.isEmpty() && IsSameOrBelow(chosen, installFolder))
        return QStringLiteral("Error: the new data folder can't be a sub-directory of %1.").arg(installFolder);
    if (!CanWriteInto(chosen))
        return QStringLiteral("Error: the new data folder can't be written to: %1").arg(chosen);
    const QString target = QDir(chosen).filePath(kStoreFolderName);
    // The parent of the current store is let through: with the store in /data/ImageDB, choosing
    // /data gives that same folder as the target, and MoveMyWorkStore then reports Unchanged.
    if (!IsSameOrBelow(target, storeFolder) && HoldsAnything(target))
        return QStringLiteral("Error: %1 already holds files of its own; choose another data folder.").arg(target);
    return {};
}

MyWorkStoreMove MoveMyWorkStore(const QString& storeFolder, const QString& dataFolder,
                                std::function<bool(const QString&, const QString&)> copyContents)
{
    const QString target = QDir::cleanPath(QDir(dataFolder).filePath(kStoreFolderName));
    MyWorkStoreMove move{MyWorkStoreMove::Unchanged, storeFolder, {}};
    if (CanonicalPath(target) == CanonicalPath(storeFolder))
        return move;
    // Files still being written belong in what is copied.
    g_BackgroundSaves().WaitForAll();
    if (HoldsAnything(target)) {
        move.result = MyWorkStoreMove::Refused;
        move.message =
            QStringLiteral("Error: %1 already holds files of its own; choose another data folder.").arg(target);
        return move;
    }
    const bool made = QDir().mkpath(target);
    if (!copyContents)
        copyContents = [](const QString& source, const QString& into) {
            return FolderCopier().CopyFolderContents(source, into);
        };
    if (!made || !copyContents(storeFolder, target)) {
        // The target was missing or empty at the check above, so what goes here is the partial
        // copy.
        QDir(target).removeRecursively();
        move.result = MyWorkStoreMove::CopyFailed;
        move.message = QStringLiteral("My Work could not be copied to %1. It stays in %2.").arg(target, storeFolder);
        return move;
    }
    move.result = MyWorkStoreMove::Moved;
    move.storeFolder = target;
    // With 0 left the message stays empty, and the caller has nothing to tell the user.
    if (const int left = RemoveMovedFiles(storeFolder, target))
        move.message = QStringLiteral("My Work has moved to %1. %2 item(s) that were not part of it stay in %3.")
                           .arg(target)
                           .arg(left)
                           .arg(storeFolder);
    return move;
}
