#include "settings/SettingsLoader.h"

#include "settings/CaptureSettings.h"
#include "settings/HotkeySettings.h"
#include "settings/SnapshotButtonSettings.h"
#include "platform/settings/SettingsStore.h"
#include "settings/ClockSettings.h"
#include "settings/AnnotationSettings.h"
#include "settings/BlackWhiteTable.h"
#include "settings/CalloutEffectSettings.h"
#include "settings/DisplayMetrics.h"
#include "settings/FileDialogState.h"
#include "settings/FileNameSettings.h"
#include "settings/FrameSettings.h"
#include "settings/ImageEffectSettings.h"
#include "settings/MyWorkOptions.h"
#include "settings/PdfSettings.h"
#include "settings/RunSettings.h"
#include "settings/SettingsSeams.h"
#include "settings/SettingsTable.h"
#include "settings/ViewSettings.h"

#include <array>

int32_t g_nRulerMode = 0;

namespace {

platform::SettingsStore& store()
{
    return platform::userSettings();
}

time_t now()
{
    const auto& clock = GetSettingsSeams().now;
    return clock ? clock() : time(nullptr);
}

void passEmptySnapRect()
{
    if (const auto& pass = GetSettingsSeams().passSnapRect)
        pass(platform::Rect{});
}

const SettingsTable<int32_t>& rulerModeTable()
{
    static const auto t = SettingsTable<int32_t>("RunState").integer("RulerMode", kWholeRecord);
    return t;
}

// Every group the program owns, in the order the reset deletes them.
constexpr std::array<const char*, 43> kResetGroups{
    "Annotate", "FooterFont", "HeaderFont", "NoteFont", "TagFont", "ValueFont", "FontColor", "PrintAllPage",
    "PrintOnePage", "Printer", "HeaderFooter", "ViewOption", "QuorvaneSetup", "SendtoPage", "CapturePage",
    "ScreenPage", "WindowPage", "RegionPage", "FreehandPage", "TitlePage", "ButtonPage", "CommandBarPage",
    "DocumentPage", "InteractPage", "NotifyPage", "SessionCaptures", "File", "Frame", "Format10", "RunState",
    "TreeView", "ListDrive", "Tips", "Clock", "ColorTable", "NormalKey", "SystemKey", "Snapshot",
    "DropShadowPage", "StrokePage", "TearPage", "GlarePage", "CalloutEffects",
};

constexpr std::array<const char*, 4> kImageEffectGroups{"DropShadowPage", "StrokePage", "TearPage", "GlarePage"};

}  // namespace

void LoadRunSettings()
{
    g_RunSettings.load(store());
    if (const auto& sync = GetSettingsSeams().syncShortcutSettings)
        sync();
}

bool IsFirstRun()
{
    return FileDialogState::isFirstRun(store());
}

void LoadAllSettings()
{
    platform::SettingsStore& s = store();
    const SettingsSeams& seams = GetSettingsSeams();
    s.sync();
    const QString documents = DocumentsFolder();

    LoadColorTable(s);
    LoadClockSettings(s);
    InitDefaultFont();
    LoadCaptureSettings(s, {g_DisplayMetrics.virtualScreen, g_DisplayMetrics.primaryScreen, documents});
    LoadImageEffectSettings(s);
    LoadCalloutEffectSettings(s);
    LoadFileNames(s, documents);
    g_FileDialogState.load(s, seams.isFixedDrive);
    LoadFrameSettings(s);
    LoadHotkeySettings(s);
    rulerModeTable().load(s, g_nRulerMode);
    LoadViewOptions(s);
    LoadAnnotationSettings(s);
    passEmptySnapRect();
    LoadSnapshotButtonSettings(s, g_DisplayMetrics.captionButtonWidth);
    RebuildSnapshotButtons();
    if (seams.loadPrintSettings)
        seams.loadPrintSettings(s);
    LoadPdfSettings(s);
    if (seams.setPrintTime)
        seams.setPrintTime(now());
}

void ReloadSnapshotButtonSettings()
{
    passEmptySnapRect();
    LoadSnapshotButtonSettings(store(), g_DisplayMetrics.captionButtonWidth);
    RebuildSnapshotButtons();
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

bool ResetAllSettings()
{
    platform::SettingsStore& s = store();
    if (!s.isWritable())
        return false;
    // The store may have been moved: losing its folder would orphan every image in it.
    const bool hadFolder = HasMyWorkFolder(s);
    const QString myWorkFolder = LoadMyWorkFolder(s);
    for (const char* group : kResetGroups)
        s.deleteGroup(group);
    if (hadFolder)
        SaveMyWorkFolder(s, myWorkFolder);
    s.sync();
    LoadRunSettings();
    LoadAllSettings();
    return true;
}

bool ResetImageEffectSettings()
{
    platform::SettingsStore& s = store();
    if (!s.isWritable())
        return false;
    for (const char* group : kImageEffectGroups)
        s.deleteGroup(group);
    s.sync();
    LoadImageEffectSettings(s);
    return true;
}
