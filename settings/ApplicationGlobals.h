#pragma once

#include "platform/core/Color.h"

#include <QBrush>
#include <QString>

// Run state flags, all cleared at start-up.
extern bool g_bAutoScrollRunning;
extern bool g_bClickScrollRunning;
extern bool g_bSessionRunning;
// The My Work store's files are moving: captures would write into the old folder.
extern bool g_bMovingMyWork;

// Background colours of edit controls with one brush each: light yellow
// while highlighted, white otherwise.
extern platform::COLORREF g_crEditHighlight;
extern platform::COLORREF g_crEditBackground;
extern QBrush g_brEditHighlight;
extern QBrush g_brEditBackground;

// The folder of the program file, without a trailing "/".
extern QString g_szModuleFolder;
// The program's temporary folder, and whether it could be made (only then
// does exit clean-up remove it).
extern QString g_szTempFolder;
extern bool g_bTempFolderMade;

// Fills g_szModuleFolder from the running program's path.
QString GetModuleFolder();
// Fills g_szTempFolder and creates the folder; false when it cannot be made.
bool GetTempFolder();
// Clears the run state flags and makes the edit brushes. The current folder
// stays the one the program was started in.
void InitApplicationGlobals();
