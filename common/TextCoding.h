#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

// Texts kept in files are UTF-8 without a byte-order mark or terminator.

// The text as UTF-8; the block always ends in a zero byte after its size.
QByteArray CopyTextToGlobalUtf8(const QString& text);

// Writes the text as UTF-8 to the open file; the bytes written, or -1 when
// the file did not take them all.
qint64 WriteUtf8Text(const QString& text, QIODevice& file);

// The text of UTF-8 bytes; an embedded zero byte ends it. A byte-order mark
// is kept as U+FEFF.
QString Utf8ToText(QByteArrayView bytes);

// "&" -> "&amp;", "<" -> "&lt;", ">" -> "&gt;", and back. Quotes are left
// alone: the texts go into element content only.
void EscapeXml(QString& text);
void UnescapeXml(QString& text);
