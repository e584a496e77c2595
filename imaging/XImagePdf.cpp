#include "imaging/XImage.h"

#include "imaging/PicturePdf.h"
#include "settings/ApplicationGlobals.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

bool XImage::SaveAsPdf(const QString& path)
{
    const QString folder = g_szTempFolder.isEmpty() ? QDir::tempPath() : g_szTempFolder;
    const QString jpeg = folder + QStringLiteral("/temp.jpg");
    const auto removeJpeg = qScopeGuard([&jpeg] { QFile::remove(jpeg); });
    // The writer has shown its own message; a PDF without its picture is
    // no use to anyone.
    if (!WriteFile(jpeg))
        return false;
    return WritePicturePdf(jpeg, GetWidth(), GetHeight(), m_nXResolution, path);
}
