/*
 * Copies a folder tree depth first, stopping at the first failure and leaving what was already
 * copied in place. CopyFolder checks the two paths and makes the new subfolder, then
 * CopyFolderContents fills it and calls itself for each subfolder. The check against copying a
 * folder into itself is made only in CopyFolder, so a direct caller of CopyFolderContents must
 * rule that out.
 */
#include "common/FolderCopier.h"

#include "common/PathNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool isSkippedByRule(const QFileInfo& entry)
{
    if (entry.fileName().startsWith(u'.'))
        return true;
    // Both tests are true for a link to a folder because isDir looks through the link. A link to a
    // file passes on, and the file's contents are copied.
    if (entry.isSymLink() && entry.isDir())
        return true;
    return !entry.isFile() && !entry.isDir();
}

bool isSameOrBelow(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

bool makeFolder(const QString& path)
{
    // mkdir also fails when the folder already exists; that case counts as success, so a copy
    // merges into it.
    return QDir().mkdir(path) || GetPathKind(path) == PATH_FOLDER;
}

bool copyFile(const QString& source, const QString& target)
{
    // QFile::copy refuses to overwrite, so the old file has to go first.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return false;
    return QFile::copy(source, target);
}

}  // namespace

bool FolderCopier::CopyFolder(const QString& sourceFolder, const QString& targetFolder) const
{
    if (GetPathKind(sourceFolder) != PATH_FOLDER || GetPathKind(targetFolder) != PATH_FOLDER)
        return false;
    // Compared part by part on the real paths, so neither "/a/b" against
    // "/a/bc" nor a link or a "/../" in either path can hide a copy into
    // the source itself.
    const QString source = QFileInfo(sourceFolder).canonicalFilePath();
    const QString target = QFileInfo(targetFolder).canonicalFilePath();
    if (source.isEmpty() || target.isEmpty() || isSameOrBelow(target, source))
        return false;

    // The root folder has no name to give the new subfolder.
    const QString name = QFileInfo(source).fileName();
    if (name.isEmpty())
        return false;
    QString newFolder = target;
    EnsureTrailingSlash(newFolder);
    newFolder += name;
    if (!makeFolder(newFolder))
        return false;
    return CopyFolderContents(source, newFolder);
}

bool FolderCopier::CopyFolderContents(const QString& sourceFolder, const QString& targetFolder) const
{
    const QDir source(sourceFolder);
    // An unreadable folder would list as empty and pass for a complete copy.
    if (!source.isReadable())
        return false;
    const QFileInfoList entries =
        source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QString target = targetFolder;
    EnsureTrailingSlash(target);
    for (const QFileInfo& entry : entries) {
        if (isSkippedByRule(entry))
            continue;
        const QString destination = target + entry.fileName();
        if (entry.isDir()) {
            if (!makeFolder(destination) || !CopyFolderContents(entry.filePath(), destination))
                return false;
        } else if (!copyFile(entry.filePath(), destination)) {
            return false;
        }
    }
    return true;
}
