#pragma once

#include <QString>

namespace platform {
class SettingsStore;
}

// File names remembered between runs (group File).
struct FileNameSettings {
    QString fileNameOpen;      // last name chosen in the open dialog
    QString pathNameOpen;      // last folder of the open dialog
    QString fileNameLastSave;  // proposed by save-as; the Documents folder when unset
    QString fileNameAutoSave;  // the next automatic capture file name

    // Empty last-save and auto-save names start from the Documents folder.
    void load(const platform::SettingsStore& store, const QString& documentsFolder);
    void save(platform::SettingsStore& store) const;
};

extern FileNameSettings g_FileNameSettings;

void LoadFileNames(const platform::SettingsStore& store, const QString& documentsFolder);
