/*
 * Ties session file formats to file extensions: looks them up, swaps them in a path and checks a
 * path against them.
 */
#include "capture/options/SessionSaveToPath.h"

#include "common/ImageFormats.h"

#include <array>

namespace {

constexpr int kNoValidPath = 3192;

}  // namespace

QString SessionFormatExtension(int format)
{
    // The format number is the index, so the order is fixed: 0 is qvd, 5 is wmf.
    static const std::array<QString, 6> kExtensions{
        QStringLiteral("qvd"), QStringLiteral("bmp"), QStringLiteral("jpg"),
        QStringLiteral("png"), QStringLiteral("tif"), QStringLiteral("wmf"),
    };
    if (format < 0 || format >= int(kExtensions.size()))
        return QStringLiteral("jpg");
    return kExtensions[size_t(format)];
}

QString WithSessionFormatExtension(const QString& path, int format)
{
    // The extension found includes its dot: "a/b.png" with format 2 loses four characters and
    // becomes "a/b.jpg".
    return path.chopped(FileExtension(path).size()) + u'.' + SessionFormatExtension(format);
}

int CheckSessionSaveTo(const QString& path, int format)
{
    const QStringView extension = FileExtension(path);
    if (extension.isEmpty())
        return kNoValidPath;
    if (format >= 0 && extension.mid(1).compare(SessionFormatExtension(format), Qt::CaseInsensitive) != 0)
        return kSessionFormatMismatch;
    return 0;
}
