#pragma once

#include <QString>

// The .qvd document type for the current user: a shared-mime-info package
// (glob and the 16-byte signature), the program's desktop entry naming the
// type, and the user's default application for it. Paths follow the XDG
// base directories, so the desktop finds them without a system install.

// 1 when everything was written; 0 after the failure message (what was
// written stays).
int RegisterDocumentType(const QString& programFolder);
// Takes the three away again; nothing is reported.
void UnregisterDocumentType();

// Where the three live.
QString DocumentTypePackagePath();
QString ProgramDesktopEntryPath();
QString MimeAppsListPath();
