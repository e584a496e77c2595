#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// A Linux file name is a string of bytes that need not be valid UTF-8. In
// memory it is a QString in which each byte that is not part of valid UTF-8
// is kept as the lone surrogate U+DC80 + byte, so the name goes back to the
// same bytes. Qt's own file classes would turn such a byte into U+FFFD and
// lose the file: open these names through PathBytes.
QString PathFromBytes(const QByteArray& bytes);
QByteArray PathBytes(const QString& path);

// The path as shown to the user: each byte that is not UTF-8 as U+FFFD.
QString DisplayPath(const QString& path);

}  // namespace platform
