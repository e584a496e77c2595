#pragma once

#include <QByteArray>

class QTextDocument;

namespace platform {

// Writes the document in the rich-edit dialect of RTF: 8-bit Windows-1252
// text with \'hh escapes, \uN for everything outside that code page, a font
// and a colour table, and per-run effects, sizes, colours and paragraph
// alignment. Every paragraph, the last one included, ends with \par.
QByteArray WriteRtf(const QTextDocument& document);

}  // namespace platform
