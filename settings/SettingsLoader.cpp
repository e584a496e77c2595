/*
 * Ties the settings modules to the user's store: it loads their globals in one pass, saves them in
 * sets, and resets them by deleting groups and loading again. The saves write first and sync last,
 * so that one sync covers a whole set. Run settings load through a call of their own, apart from
 * LoadAllSettings, and the full reset therefore makes both calls.
 */
#include "settings/SettingsLoader.h"

#include "platform/settings/SettingsStore.h"
#include "settings/AnnotationSettings.h"
#include "settings/BlackWhiteTable.h"
#include "settings/CalloutEffectSettings.h"
#include "settings/CaptureSettings.h"
#include "settings/ClockSettings.h"
#include "settings/DisplayMetrics.h"
#include "settings/FileDialogState.h"
#include "settings/FileNameSettings.h"
#include "settings/FrameSettings.h"
#include "settings/HotkeySettings.h"
#include "settings/ImageEffectSettings.h"
#include "settings/MyWorkOptions.h"
#include "settings/PdfSettings.h"
#include "settings/RunSettings.h"
#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"
#include "settings/SnapshotButtonSettings.h"
#include "settings/ViewSettings.h"

#include <QDir>
#include <QStandardPaths>

int32_t g_nRulerMode = 0;

namespace {

platform::SettingsStore& store()
{
    return platform::userSettings();
}

QString documentsFolder(const SettingsSources& sources)
{
    // Tries the caller's folder, then the system's documents folder, then the home folder, moving
    // on while the path is relative.
    QString folder = sources.documentsFolder;
    // File names are built on this folder: it must be a whole path, else
    // they would name files in whatever folder the program works in.
    if (QDir::isRelativePath(folder))
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (QDir::isRelativePath(folder))
        folder = QDir::homePath();
    // Drops trailing slashes but keeps a lone root: "/data/docs//" becomes "/data/docs", and "/"
    // stays.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

const SettingsTable<int32_t>& rulerModeTable()
{
    static const auto t = SettingsTable<int32_t>(groups::kRunState).integer("RulerMode", kWholeRecord);
    return t;
}

// The list type is left open because the two group lists are arrays of different lengths.
void deleteGroups(platform::SettingsStore& s, const auto& groups)
{
    for (const char* group : groups)
        s.deleteGroup(group);
}

}  // namespace

void LoadRunSettings()
{
    g_RunSettings.load(store());
}

bool IsFirstRun()
{
    return FileDialogState::isFirstRun(store());
}

void LoadAllSettings(const SettingsSources& sources)
{
    platform::SettingsStore& s = store();
    s.sync();
    // Worked out once, so that the capture settings and the file names start from the same folder.
    const QString documents = documentsFolder(sources);

    LoadColorTable(s);
    LoadClockSettings(s);
    InitDefaultFont();
    LoadCaptureSettings(s, {g_DisplayMetrics.virtualScreen, g_DisplayMetrics.primaryScreen, documents});
    LoadImageEffectSettings(s);
    LoadCalloutEffectSettings(s);
    LoadFileNames(s, documents);
    g_FileDialogState.load(s, sources.isFixedDrive);
    LoadFrameSettings(s);
    LoadHotkeySettings(s);
    rulerModeTable().load(s, g_nRulerMode);
    LoadViewOptions(s);
    LoadAnnotationSettings(s);
    LoadSnapshotButtonSettings(s, g_DisplayMetrics.captionButtonWidth);
    LoadPdfSettings(s);
}

void ReloadSnapshotButtonSettings()
{
    LoadSnapshotButtonSettings(store(), g_DisplayMetrics.captionButtonWidth);
}

void SaveCaptureSettings()
{
    platform::SettingsStore& s = store();
    g_MyWorkOptions.save(s);
    SaveCapturePages(s);
    g_ImageEffectSettings.save(s);
    g_CalloutEffectSettings.save(s);
    s.sync();
}

void SaveRunState()
{
    platform::SettingsStore& s = store();
    rulerModeTable().save(s, g_nRulerMode);
    g_FileDialogState.save(s);
    g_FileNameSettings.save(s);
    SaveClockSettings(s);
    g_ViewSettings.saveOrigin(s);
    // Must stay last: it also syncs the store, which covers the writes above.
    SaveRunSettings();
}

void SaveRunSettings()
{
    g_RunSettings.save(store());
    store().sync();
}

void SaveViewOptions()
{
    platform::SettingsStore& s = store();
    g_AnnotationSettings.save(s);
    g_ViewSettings.saveDisplay(s);
    s.sync();
}

bool ResetAllSettings(const SettingsSources& sources)
{
    platform::SettingsStore& s = store();
    // Tested before anything is deleted, so a store that cannot be written keeps its groups and
    // the settings in memory stay as they are.
    if (!s.isWritable())
        return false;
    // The store may have been moved: losing its folder would orphan every image in it.
    const bool hadFolder = HasMyWorkFolder(s);
    // Read before the deletes, because the folder is kept in RunState, one of the groups in
    // kAllOthers.
    const QString myWorkFolder = LoadMyWorkFolder(s);
    deleteGroups(s, groups::kAllOthers);
    deleteGroups(s, groups::kImageEffects);
    // Without this test, a folder that was never set would come back as a stored empty one.
    if (hadFolder)
        SaveMyWorkFolder(s, myWorkFolder);
    // On failure the globals are not reloaded and keep their values from before the reset.
    if (!s.sync())
        return false;
    LoadRunSettings();
    LoadAllSettings(sources);
    return true;
}

bool ResetImageEffectSettings()
{
    platform::SettingsStore& s = store();
    if (!s.isWritable())
        return false;
    // EnableFX goes too, as it is kept in the drop shadow's group, so the load below turns the
    // common switch back on.
    deleteGroups(s, groups::kImageEffects);
    s.sync();
    LoadImageEffectSettings(s);
    return true;
}
