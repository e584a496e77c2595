/*
 * Derives the program's folders from the standard locations on each call; tempFolder builds on
 * dataFolder, so it moves along with it.
 */
#include "platform/core/XdgPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Zelmo/Quorvane";
}

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Zelmo";
}

QString runtimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString tempFolder()
{
    return dataFolder() + "/Temp";
}

bool ensureFolder(const QString& path)
{
    // An empty path is refused before mkpath sees it, and isDir confirms the result.
    return !path.isEmpty() && QDir().mkpath(path) && QFileInfo(path).isDir();
}

}  // namespace platform
