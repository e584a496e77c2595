/*
 * Runs the save functions of the settings groups in turn, writing what their globals hold at that
 * moment, so the loads have to come first.
 */
#include "SaveEveryGroup.h"

#include "platform/settings/SettingsStore.h"
#include "settings/AnnotationSettings.h"
#include "settings/AnnotationToolState.h"
#include "settings/BlackWhiteTable.h"
#include "settings/CaptureSettings.h"
#include "settings/FrameSettings.h"
#include "settings/HotkeySettings.h"
#include "settings/PdfSettings.h"
#include "settings/SettingsLoader.h"
#include "settings/SnapshotButtonSettings.h"

void SaveEveryGroup()
{
    // The store is looked up on each call, so a test has to install its own with setUserSettings
    // beforehand.
    platform::SettingsStore& s = platform::userSettings();
    SaveCaptureSettings();
    SaveRunState();
    SaveViewOptions();
    SaveFrameSettings(s);
    SaveColorTable(s);
    SaveAnnotationToolState(s);
    SaveAnnotationDefaults(s);
    SavePdfSettings(s);
    SaveHotkeySettings(s);
    SaveSnapshotButtonSettings(s);
    SaveSessionCaptureSettings(s);
}
