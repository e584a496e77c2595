#pragma once

#include <QString>

// The extension of a session file format ("qvd", "bmp", "jpg", "png", "tif",
// "wmf"); "jpg" for any other number.
QString SessionFormatExtension(int format);

// The path with the format's extension in place of its own. Only the file
// name is looked at: a dot in a folder name is no extension, nor is a dot
// that begins the name; a name without one gets the extension appended.
QString WithSessionFormatExtension(const QString& path, int format);

// Why a session path cannot be taken with the format (a negative format is
// none chosen and skips the extension test): 3192 for a path without a file
// name with an extension, kSessionFormatMismatch when the extension is not
// the format's (compared without regard to case), 0 when it can.
constexpr int kSessionFormatMismatch = -1;
int CheckSessionSaveTo(const QString& path, int format);
