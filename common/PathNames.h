#pragma once

#include <QString>
#include <QStringView>

#include <ctime>

// Paths use "/" between their parts. A file name's extension is looked for
// in its last part only, so dots in folder names do not count.

// The last part of the path (the whole text when it has no "/"); with
// dropExtension the text from its last "." is cut off unless that "." starts
// the name.
QString GetFileTitleFromPath(QStringView path, bool dropExtension);

// The path up to and including its last "/"; the whole text when it has none.
QString GetFolderOfPath(QStringView path);

// The name of a new image file: a name with an extension gives its last
// part; any other name gets the time stamp of now and ".jpg" ("Shot
// 20260314 081503.jpg").
QString BuildImageFileName(QStringView name, time_t now = time(nullptr));

// The file's last-modification time; 0 when the file cannot be examined.
time_t GetFileModificationTime(const QString& path);

// Whether the path's extension is ".qvd" / ".pdf", ignoring case.
bool IsQvdPath(QStringView path);
bool IsPdfPath(QStringView path);

// Whether part occurs in text (case-sensitive); false for a null part.
bool ContainsText(QStringView text, const QString& part);

// Creates every missing folder of the path; true when the whole path exists
// as folders afterwards. An empty path needs nothing. Relative paths are
// taken from the current folder, which is never changed.
bool CreateFolderPath(const QString& path);

enum PathKind { PATH_FAILED = -1, PATH_MISSING = 0, PATH_FILE = 1, PATH_FOLDER = 2 };
// What the path names; PATH_FAILED when it cannot be examined (no access).
int GetPathKind(const QString& path);

// Whether the folder holds an entry of this name in any form: a dangling
// symbolic link counts, so a name it holds is never written through it. An
// entry that cannot be examined for want of access counts as well.
bool EntryExists(const QString& path);

// Makes an empty file of this name, only when the folder holds no entry of
// that name in any form; a symbolic link, dangling or not, is never followed.
// A save that then replaces it writes where the name is, not where a link
// planted meanwhile would lead. False when the name is taken or the folder
// cannot be written.
bool CreateNewFile(const QString& path);

// Appends "/" unless the path already ends in one.
void EnsureTrailingSlash(QString& path);

// The last folder's name of a folder path that ends in "/" ("/a/ImageDB/"
// gives "ImageDB"); empty when no other "/" remains.
QString GetLastFolderName(QStringView folderPath);
