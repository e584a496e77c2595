/*
 * Carries the remembered file names between the store and the process-wide record, filling two of
 * them from the Documents folder when they are empty.
 */
#include "settings/FileNameSettings.h"

#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

FileNameSettings g_FileNameSettings;

namespace {

const SettingsTable<FileNameSettings>& table()
{
    static const auto t = SettingsTable<FileNameSettings>(groups::kFile)
                              .text("FileNameOpen", &FileNameSettings::fileNameOpen)
                              .text("PathNameOpen", &FileNameSettings::pathNameOpen)
                              .text("FileNameLastSave", &FileNameSettings::fileNameLastSave)
                              .text("FileNameAutoSave", &FileNameSettings::fileNameAutoSave);
    return t;
}

}  // namespace

void FileNameSettings::load(const platform::SettingsStore& s, const QString& documentsFolder)
{
    table().load(s, *this);
    // Tested after the table has loaded, so a name stored as empty is replaced just like one that
    // was never stored. The two open-dialog names may stay empty.
    if (fileNameLastSave.isEmpty())
        fileNameLastSave = documentsFolder;
    // The slash is added here, so the folder is passed without one: /data/docs gives
    // /data/docs/SHOT0000.JPG.
    if (fileNameAutoSave.isEmpty())
        fileNameAutoSave = documentsFolder + QLatin1String("/SHOT0000.JPG");
}

void FileNameSettings::save(platform::SettingsStore& s) const
{
    table().save(s, *this);
}

void LoadFileNames(const platform::SettingsStore& store, const QString& documentsFolder)
{
    g_FileNameSettings.load(store, documentsFolder);
}
