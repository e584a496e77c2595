#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

// The Windows code page that a font's \fcharset implies; 0 for the
// document's default code page.
int codePageForRtfCharset(int charset);

// Decodes 8-bit text of a Windows code page. Pages this system cannot decode
// fall back to Windows-1252, so no byte is ever dropped.
QString decodeCodePage(int codePage, QByteArrayView bytes);

}  // namespace platform
