/*
 * Splits and builds path texts, and asks the file system what a path names. The text functions
 * work on the characters alone and never touch the disk. The others encode the name for the system
 * first and answer from the result of a single call, so that answer can be out of date by the time
 * it is used.
 */
#include "common/PathNames.h"

#include "common/DateTimeText.h"
#include "common/ImageFormats.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString GetFileTitleFromPath(QStringView path, bool dropExtension)
{
    QStringView title = path.mid(path.lastIndexOf(u'/') + 1);
    if (dropExtension) {
        const qsizetype dot = title.lastIndexOf(u'.');
        // "a.b.jpg" becomes "a.b", while ".bmp" has its dot at 0 and stays whole.
        if (dot > 0)
            title = title.left(dot);
    }
    return title.toString();
}

QString GetFolderOfPath(QStringView path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return (slash < 0 ? path : path.left(slash + 1)).toString();
}

QString BuildImageFileName(QStringView name, time_t now)
{
    if (name.contains(u'.'))
        return GetFileTitleFromPath(name, false);
    return name.toString() + u' ' + FormatFileStamp(now) + QStringLiteral(".jpg");
}

time_t GetFileModificationTime(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mtime;
}

bool IsQvdPath(QStringView path)
{
    return FileExtension(path).compare(u".qvd", Qt::CaseInsensitive) == 0;
}

bool IsPdfPath(QStringView path)
{
    return FileExtension(path).compare(u".pdf", Qt::CaseInsensitive) == 0;
}

bool ContainsText(QStringView text, const QString& part)
{
    // An empty text is found in every text, so a null part needs its own test; an empty part that
    // is not null still matches.
    return !part.isNull() && text.contains(part);
}

bool CreateFolderPath(const QString& path)
{
    if (path.isEmpty())
        return true;
    // Cleaning resolves ".." in the text before anything is made: "a/../b" creates only "b".
    return QDir().mkpath(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
}

int GetPathKind(const QString& path)
{
    struct stat st {};
    // ENOTDIR means a parent in the path is not a folder, so nothing can exist below it; other
    // errors leave the question open.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? PATH_MISSING : PATH_FAILED;
    return S_ISDIR(st.st_mode) ? PATH_FOLDER : PATH_FILE;
}

bool EntryExists(const QString& path)
{
    struct stat st {};
    // lstat examines a link itself and not its destination, which is how a dangling link is found.
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
        return true;
    return errno != ENOENT && errno != ENOTDIR;
}

bool CreateNewFile(const QString& path)
{
    // O_EXCL makes the test and the creation one step, so no other process can take the name in
    // between. The mode 0666 is reduced by the process's umask.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void EnsureTrailingSlash(QString& path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
}

QString GetLastFolderName(QStringView folderPath)
{
    QStringView folder = folderPath;
    // Only one "/" is removed; "ImageDB/" then has none left and gives an empty name.
    if (folder.endsWith(u'/'))
        folder.chop(1);
    const qsizetype slash = folder.lastIndexOf(u'/');
    return slash < 0 ? QString() : folder.mid(slash + 1).toString();
}
