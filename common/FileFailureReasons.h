#pragma once

#include <QString>

// The system's words for why a file could not be read or written, for the
// messages that report it. Qt's own error texts say "Unknown error" where a
// write was refused late and speak of a folder opened as a file in words of
// their own; these look at the path itself first.

// Why the file at the path could not be read: "Is a directory" for a
// folder, else what the file system says about the path ("No such file or
// directory", "Permission denied"), else deviceError; empty when nothing is
// known.
QString ReadFailureReason(const QString& path, const QString& deviceError);

// Why a file could not be written at the path, naming the folder it was to
// go into: "/home/u/Shots: No such file or directory". The folder is looked
// at first (missing, not a folder, not writable); a folder that takes files
// leaves deviceError ("No space left on device"); empty when nothing is
// known (the contents, not the file system, failed).
QString SaveFailureReason(const QString& path, const QString& deviceError);
