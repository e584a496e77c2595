#pragma once

#include <QString>

// The start-up entry (XDG autostart) and the desktop launcher, both named
// "Quorvane 10.desktop" and starting this program.

QString StartupShortcutPath();
QString DesktopShortcutPath();

// Makes each wanted shortcut that is missing and deletes each unwanted one.
// A shortcut that exists is never rewritten. 1 done, 0 when one could not
// be written.
int UpdateShortcuts(int startup, int desktop);

// Turns AutoStart and DesktopIcon off when their shortcut is gone; never on.
void SyncShortcutSettings();
