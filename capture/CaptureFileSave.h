#pragma once

#include <QString>

#include <ctime>
#include <functional>

class XImage;

// The file destination of a capture. The next automatic file name is
// g_FileNameSettings.fileNameAutoSave ("FileNameAutoSave" of group File);
// it changes with every automatic save and every confirmed save-as dialog.

// The character before the last '.' of the file name counts up, carrying
// into the digits on its left while they are digits: SHOT0009.JPG becomes
// SHOT0010.JPG and SHOT9999.JPG wraps to SHOT0000.JPG. A name without a
// '.', or not ending in a digit there, stays as it is.
void IncrementFileNameNumber(QString& path);

// The extension of the file name (from its last '.'; a '.' in a folder name
// does not count), in lower case or upper case.
QString WithExtensionCase(const QString& path, bool lowerCase);

// The time-stamped name for the capture time t in the folder of path, with
// path's extension: "03-05-2024 (140709).jpg" for the date order 0 (month,
// day, year), "05-03-2024 ..." for 1 and "2024-03-05 ..." for 2.
QString TimeStampedFileName(const QString& path, time_t t, int dateOrder);

// The first name that no file has yet: the path itself, else for numbered
// names the next numbers in turn, else " (2)", " (3)", ... before the
// extension. Empty when every numbered name is taken.
QString FirstFreeFileName(const QString& path, bool numbered, const std::function<bool(const QString&)>& exists);

// Saves the flattened copy of the picture under the next automatic name
// (FileOpt 0 numbered, 2 time-stamped) and advances that name. True when
// the file was written; the copy is then titled with its path. A failed
// write keeps the copy's title and the next name, and the save routine has
// told the user why.
bool SaveCaptureAuto(XImage& copy);

// The file destination by FileOpt: ask for a name (1), or an automatic name.
// The picture is titled with the saved path when the file was written.
void SaveCaptureToFile();
