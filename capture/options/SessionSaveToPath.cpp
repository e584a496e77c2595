#include "capture/options/SessionSaveToPath.h"

#include <array>

namespace {

constexpr int kNoValidPath = 3192;

// Where the extension's dot stands in the path; -1 without one.
qsizetype ExtensionDot(const QString& path)
{
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > nameStart ? dot : -1;
}

}  // namespace

QString SessionFormatExtension(int format)
{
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
    const qsizetype dot = ExtensionDot(path);
    return (dot < 0 ? path : path.left(dot)) + u'.' + SessionFormatExtension(format);
}

int CheckSessionSaveTo(const QString& path, int format)
{
    const qsizetype dot = ExtensionDot(path);
    if (dot < 0)
        return kNoValidPath;
    if (format >= 0 && path.mid(dot + 1).compare(SessionFormatExtension(format), Qt::CaseInsensitive) != 0)
        return kSessionFormatMismatch;
    return 0;
}
