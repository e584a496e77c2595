#pragma once

#include <QString>
#include <QStringList>

// The open and save dialogs for pictures. Both remember nothing themselves:
// the open dialog reads and writes the remembered folder, file name and
// filter of the settings.

// A filter in the stored form, "|"-separated pairs of label and ";"-joined
// patterns, as the dialog's name filters ("JPG Format (*.jpg *.jpeg)").
QStringList NameFiltersFromPairs(const QString& filter);

// The save dialog's filter: the document type, PDF, then the picture
// formats; all lower case when the LowerCase setting is on.
QString BuildSaveFileFilter();

// Asks where to save, proposing initialName; on OK path is the chosen file
// and the result is true. Replacing an existing file is asked through the
// message service; "No" goes back to the dialog.
bool AskSaveFileName(QString& path, const QString& initialName);

enum { OPEN_CHOSEN = 1, OPEN_CANCELLED = 2 };
// Asks for one existing picture file, starting at the remembered folder
// (before one is remembered: the user's Pictures folder, else the home
// folder), file name and filter; on OK remembers the new ones, sets path and
// returns OPEN_CHOSEN. OPEN_CANCELLED changes nothing.
int AskOpenFileName(QString& path);
