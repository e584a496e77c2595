#pragma once

#include "platform/core/Geometry.h"

#include <QString>

#include <ctime>
#include <functional>

struct DisplayMetrics;

namespace platform {
class SettingsStore;
}

// What loading the settings needs of parts of the program that are built on
// top of the settings. Each part installs its entry at start-up; an entry
// left empty is skipped (or, where noted, answered by a built-in default).
struct SettingsSeams {
    // The screen metrics; empty: QueryDisplayMetrics().
    std::function<DisplayMetrics()> displayMetrics;
    // The user's Documents folder, as the explorer-settings load finds it;
    // empty: the XDG documents folder.
    std::function<QString()> documentsFolder;
    // Whether drive letter 0-25 is a fixed disk (first-run drive flags);
    // empty: no drive is.
    std::function<bool(int letter)> isFixedDrive;
    // Clears the AutoStart and DesktopIcon flags whose shortcut is missing.
    std::function<void()> syncShortcutSettings;
    // Hands the snapshot buttons' screen rectangle to the hook library.
    std::function<void(const platform::Rect&)> passSnapRect;
    // Makes the snapshot buttons' images and builds the buttons.
    std::function<void()> buildSnapshotButtons;
    // Reads the print-one, print-all, header/footer and print-font groups.
    std::function<void(const platform::SettingsStore&)> loadPrintSettings;
    // Sets the print time the header and footer texts show.
    std::function<void(time_t)> setPrintTime;
    // Puts new empty images in the two capture buffers.
    std::function<void()> resetCaptureBuffers;
    // The current time; empty: time(nullptr).
    std::function<time_t()> now;
};

void SetSettingsSeams(SettingsSeams seams);
const SettingsSeams& GetSettingsSeams();

// The Documents folder through the seam (no trailing "/"), always a whole
// path: the XDG documents folder, else the home folder, where the seam has
// none.
QString DocumentsFolder();
// Makes the snapshot buttons' images and builds the buttons through the
// seam; nothing without it.
void RebuildSnapshotButtons();
