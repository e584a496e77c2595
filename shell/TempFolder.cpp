/*
 * Deletes the folder's entries one by one in a single pass; just an undeletable .FCS entry blocks
 * the final rmdir.
 */
#include "shell/TempFolder.h"

#include <QDir>
#include <QFileInfo>

bool DeleteTempFolder(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists())
        return true;
    bool keep = false;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A link to a folder is removed as a link, since recursing would empty the folder it
        // points to.
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                                 : QFile::remove(entry.filePath());
        if (!removed && entry.suffix().compare(QLatin1String("FCS"), Qt::CaseInsensitive) == 0)
            keep = true;
    }
    if (keep)
        return false;
    dir.rmdir(folder);
    return true;
}
