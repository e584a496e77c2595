#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Reading a file the user named. A name may lead (through links) to a named
// pipe, which would block the reader until something writes into it, or to
// a device such as /dev/zero, which never ends: only a regular file is read,
// and never past the size it had when it was opened. Names are opened by
// their bytes (PathBytes.h).

// What the path leads to when that is there but is not a regular file ("it
// is a named pipe, not a file", ...); empty for a regular file and for a
// name that cannot be opened at all (the reader then says why).
QString NotAFileReason(const QString& path);

// The whole file; nothing, with the reason, when it is not a regular file,
// cannot be read or is larger than maxSize.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxSize, QString* reason = nullptr);

// Its first `length` bytes (fewer when it is shorter).
std::optional<QByteArray> ReadRegularFileHead(const QString& path, qint64 length);

}  // namespace platform
