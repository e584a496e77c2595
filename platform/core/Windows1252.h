#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// The 8-bit text of files that store "ANSI" strings is Windows-1252. Every
// byte decodes: the five codes the code page leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the C1 controls of the same value, as the system's
// own conversion does, so any byte string survives a round trip.
QString fromWindows1252(QByteArrayView bytes);

// Characters without a Windows-1252 code become '?'; *lossless tells whether
// that happened.
QByteArray toWindows1252(QStringView text, bool* lossless = nullptr);

}  // namespace platform
