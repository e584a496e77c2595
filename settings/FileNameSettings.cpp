#include "settings/FileNameSettings.h"

#include "platform/settings/SettingsStore.h"

FileNameSettings g_FileNameSettings;

void FileNameSettings::load(const platform::SettingsStore& s, const QString& documentsFolder)
{
    fileNameOpen = s.readString("File", "FileNameOpen");
    pathNameOpen = s.readString("File", "PathNameOpen");
    fileNameLastSave = s.readString("File", "FileNameLastSave");
    fileNameAutoSave = s.readString("File", "FileNameAutoSave");
    if (fileNameLastSave.isEmpty())
        fileNameLastSave = documentsFolder;
    if (fileNameAutoSave.isEmpty())
        fileNameAutoSave = documentsFolder + QLatin1String("/SHOT0000.JPG");
}

void FileNameSettings::save(platform::SettingsStore& s) const
{
    s.writeString("File", "FileNameOpen", fileNameOpen);
    s.writeString("File", "PathNameOpen", pathNameOpen);
    s.writeString("File", "FileNameLastSave", fileNameLastSave);
    s.writeString("File", "FileNameAutoSave", fileNameAutoSave);
}

void LoadFileNames(const platform::SettingsStore& store, const QString& documentsFolder)
{
    g_FileNameSettings.load(store, documentsFolder);
}
