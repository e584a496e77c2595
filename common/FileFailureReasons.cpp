/*
 * Explains a failed read or write by examining the path again after the failure, and uses the
 * device's own text only when the path itself shows no fault. Both functions check in a fixed
 * order, and the first check that fails supplies the reason. The answer therefore describes the
 * path as it is now, which may differ from the moment of the failure.
 */
#include "common/FileFailureReasons.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Qt answers "Unknown error" where it had no errno to go by.
bool isKnown(const QString& deviceError)
{
    return !deviceError.isEmpty() && deviceError != QLatin1String("Unknown error");
}

}  // namespace

QString ReadFailureReason(const QString& path, const QString& deviceError)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // Follows symbolic links, so a dangling link is reported as a missing file.
    if (::stat(name.constData(), &st) != 0)
        return systemText(errno);
    if (S_ISDIR(st.st_mode))
        return systemText(EISDIR);
    if (::access(name.constData(), R_OK) != 0)
        return systemText(errno);
    return isKnown(deviceError) ? deviceError : QString();
}

QString SaveFailureReason(const QString& path, const QString& deviceError)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray folderName = QFile::encodeName(folder);
    QString reason;
    struct stat st {};
    // Creating an entry in a folder takes write and search permission, so both are tested
    // together.
    if (::stat(folderName.constData(), &st) != 0)
        reason = systemText(errno);
    else if (!S_ISDIR(st.st_mode))
        reason = systemText(ENOTDIR);
    else if (::access(folderName.constData(), W_OK | X_OK) != 0)
        reason = systemText(errno);
    else if (QFileInfo(path).isDir())
        reason = systemText(EISDIR);
    else if (isKnown(deviceError))
        reason = deviceError;
    else
        return {};
    return folder + QStringLiteral(": ") + reason;
}
