#pragma once

#include <QString>

// Whether the file starts with the annotated-image document's 16-byte
// signature; false when it cannot be read or is shorter.
bool IsQvdFile(const QString& path);

// Whether the file starts with the PNG signature; false when it cannot be
// read or is shorter.
bool IsPngFile(const QString& path);

// The note file that goes with an image saved at path: everything after the
// last "." of the file name replaced by "txt".
QString NoteFilePath(const QString& path);
