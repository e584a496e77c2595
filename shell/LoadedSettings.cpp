/*
 * Brings the snapshot buttons and then the printing module in line with settings that were just
 * read. A reset runs the same steps once the shortcut flags are synchronised, and skips them all
 * if it fails.
 */
#include "shell/LoadedSettings.h"

#include "appui/ShortcutFiles.h"
#include "capture/SnapshotButtons.h"
#include "common/PrintingModule.h"
#include "hooks/Vane8.h"
#include "platform/settings/SettingsStore.h"
#include "settings/ExplorerSettings.h"

SettingsSources ExplorerSettingsSources()
{
    // The drive test looks at the explorer's settings when it is called, not when the sources are
    // made.
    return {g_ExplorerSettings.folders.documentsPath, [](int index) { return g_ExplorerSettings.isFixedDrive(index); }};
}

void ApplySnapshotButtonSettings()
{
    const HookRect none{0, 0, 0, 0};
    PassSnapRect(&none);
    g_SnapshotButtons().Rebuild();
}

void ApplyLoadedSettings(const platform::SettingsStore& store, time_t now)
{
    ApplySnapshotButtonSettings();
    g_PrintingModule().LoadPrintSettings(store);
    g_PrintingModule().SetPrintTime(now);
}

bool ResetAndApplyAllSettings()
{
    if (!ResetAllSettings(ExplorerSettingsSources()))
        return false;
    SyncShortcutSettings();
    ApplyLoadedSettings(platform::userSettings(), time(nullptr));
    return true;
}
