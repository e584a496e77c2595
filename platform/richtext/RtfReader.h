#pragma once

#include <QByteArrayView>
#include <QString>

class QTextCursor;
class QTextDocument;

namespace platform {

// Limits that keep a hostile stream from costing more than its own size.
inline constexpr int kRtfMaxGroupDepth = 500;

// Reads Rich Text Format as word processors and rich-edit controls write it:
// font and colour tables with their character sets, 8-bit text under the
// document's or the font's code page, \uN with its fallback, character
// effects, sizes, colours and paragraph alignment. Destinations it does not
// show (pictures, style sheets, document information, anything under \*)
// are skipped. Answers false and leaves the target untouched when the stream
// is not RTF or nests groups deeper than kRtfMaxGroupDepth.

// Replaces the document's content.
bool ReadRtf(QByteArrayView rtf, QTextDocument* document, QString* error = nullptr);

// Inserts at the cursor, replacing its selection (a paste).
bool InsertRtf(QByteArrayView rtf, QTextCursor& cursor, QString* error = nullptr);

}  // namespace platform
