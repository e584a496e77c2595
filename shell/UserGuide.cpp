/*
 * Opens the local HTML guide through a replaceable opener: OpenUserGuide checks that the file is
 * there, then openUrl calls the opener set by SetUrlOpener or, when that is empty, the desktop's
 * service.
 */
#include "shell/UserGuide.h"

#include "platform/core/MessageService.h"
#include "settings/ApplicationGlobals.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {

UrlOpener& installedOpener()
{
    static UrlOpener opener;
    return opener;
}

bool openUrl(const QUrl& url)
{
    const UrlOpener& opener = installedOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

}  // namespace

UrlOpener SetUrlOpener(UrlOpener opener)
{
    // The swap leaves the former opener in the parameter; handing the returned value back later
    // restores it.
    std::swap(installedOpener(), opener);
    return opener;
}

QString UserGuidePath()
{
    return g_szModuleFolder + QStringLiteral("/UserGuide.html");
}

void OpenUserGuide()
{
    const QString path = UserGuidePath();
    // Checked first, so a missing file gets its own message instead of a failure to open.
    if (!QFileInfo(path).isFile()) {
        platform::messageBox(QStringLiteral("The User's Guide is not installed: %1 does not exist.\n\nInstalling "
                                            "Quorvane again puts it back.")
                                 .arg(path),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    if (!openUrl(QUrl::fromLocalFile(path)))
        platform::messageBox(QStringLiteral("No program of the desktop opened the User's Guide.\n\nOpen %1 in a "
                                            "web browser.")
                                 .arg(path),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
}
