#pragma once

#include <QString>

namespace platform {

// Where the program keeps its files, after the XDG base directories (read on
// every call, so tests can point them elsewhere). No trailing "/".

// $XDG_DATA_HOME/Zelmo/Quorvane: My Work, the image database, the temporary folder.
QString dataFolder();
// $XDG_CONFIG_HOME/Zelmo: holds the shared settings file.
QString configFolder();
// $XDG_RUNTIME_DIR: the per-user lock and the local socket.
QString runtimeFolder();
// <data folder>/Temp: files written for a moment (attachments, icons).
QString tempFolder();

// Creates the folder and its parents when missing; true when it exists afterwards.
bool ensureFolder(const QString& path);

}  // namespace platform
