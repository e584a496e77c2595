/*
 * Keeps two launcher files in step with two on/off wishes and, in the other direction, clears a
 * stored wish whose file has gone. Both directions use the same two paths and the same existence
 * test, which is whether the file opens for reading. The start-up file comes first, and a failed
 * write there returns before the desktop file is looked at.
 */
#include "appui/ShortcutFiles.h"

#include "appui/DesktopEntries.h"
#include "settings/RunSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

namespace {

const QString kShortcutName = QStringLiteral("/Quorvane 10.desktop");

bool shortcutExists(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

bool updateShortcut(const QString& path, bool wanted)
{
    // Deleting a file that is not there counts as done, so turning off a shortcut twice still
    // succeeds.
    if (!wanted) {
        QFile::remove(path);
        return true;
    }
    if (shortcutExists(path))
        return true;
    if (!WriteTextFile(
            path, DesktopEntryText(QStringLiteral("Quorvane"), QCoreApplication::applicationFilePath(), QString())))
        return false;
    // File managers start only launchers that are marked executable.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return true;
}

}  // namespace

QString StartupShortcutPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart") +
           kShortcutName;
}

QString DesktopShortcutPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + kShortcutName;
}

int UpdateShortcuts(int startup, int desktop)
{
    if (!updateShortcut(StartupShortcutPath(), startup != 0))
        return 0;
    return updateShortcut(DesktopShortcutPath(), desktop != 0) ? 1 : 0;
}

void SyncShortcutSettings()
{
    if (!shortcutExists(StartupShortcutPath()))
        g_RunSettings.autoStart = 0;
    if (!shortcutExists(DesktopShortcutPath()))
        g_RunSettings.desktopIcon = 0;
}
