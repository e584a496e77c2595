/*
 * Defines process-wide state and the functions that fill it at start-up. The plain flags and
 * colours have their values from the start, but the brushes have no colour until
 * InitApplicationGlobals runs, and the two folders are empty until their own functions are called.
 */
#include "settings/ApplicationGlobals.h"

#include "platform/core/XdgPaths.h"

#include <QCoreApplication>

bool g_bAutoScrollRunning = false;
bool g_bClickScrollRunning = false;
bool g_bSessionRunning = false;
bool g_bMovingMyWork = false;

// The low byte is red, so 0xDCFFFF is full red and green with a little less blue: light yellow.
platform::COLORREF g_crEditHighlight = 0xDCFFFF;
platform::COLORREF g_crEditBackground = 0xFFFFFF;
QBrush g_brEditHighlight;
QBrush g_brEditBackground;

QString g_szModuleFolder;
QString g_szTempFolder;
bool g_bTempFolderMade = false;

QString GetModuleFolder()
{
    // Qt needs the application object to exist before it can give this path.
    g_szModuleFolder = QCoreApplication::applicationDirPath();
    return g_szModuleFolder;
}

bool GetTempFolder()
{
    // The path is kept even when the folder can't be made; g_bTempFolderMade tells the two cases
    // apart.
    g_szTempFolder = platform::tempFolder();
    g_bTempFolderMade = platform::ensureFolder(g_szTempFolder);
    return g_bTempFolderMade;
}

void InitApplicationGlobals()
{
    g_bAutoScrollRunning = false;
    g_bClickScrollRunning = false;
    g_bSessionRunning = false;
    g_bMovingMyWork = false;
    g_crEditHighlight = 0xDCFFFF;
    g_crEditBackground = 0xFFFFFF;
    g_brEditHighlight = QBrush(platform::toQColor(g_crEditHighlight));
    g_brEditBackground = QBrush(platform::toQColor(g_crEditBackground));
}
