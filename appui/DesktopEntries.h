#pragma once

#include <QString>

// Freedesktop files that make Quorvane known to the desktop: the .qvd type
// (a shared-mime-info package, the program's desktop entry and the user's
// default application), the autostart entry and the desktop launcher.

inline constexpr const char* kQvdMimeType = "application/x-quorvane-document";

// One argument of a desktop entry's Exec line: in double quotes, with the
// characters the Exec rules reserve escaped, then the backslashes doubled
// for the file's string rules.
QString QuoteExecArgument(const QString& argument);

// A desktop entry that starts the program; mimeType may be empty.
QString DesktopEntryText(const QString& name, const QString& programPath, const QString& mimeType);

// Writes the text whole through a temporary file; false when it could not.
bool WriteTextFile(const QString& path, const QString& text);

// Sets or (with an empty desktop file) removes the user's default
// application of the type in mimeapps.list, keeping every other line.
bool SetDefaultApplication(const QString& mimeAppsPath, const QString& mimeType, const QString& desktopFile);
