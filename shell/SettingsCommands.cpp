/*
 * Binds the settings command ids to functions that open dialogs over the process-wide settings.
 * The dialogs built here go through RunSettingsDialog, so a runner can take the place of the modal
 * loop. Run and clock settings are copied back into their globals here, and only after acceptance.
 * The two capture sheets are handed the globals themselves, and their result is not looked at
 * here.
 */
#include "shell/SettingsCommands.h"

#include "appui/DocumentType.h"
#include "appui/ShortcutFiles.h"
#include "capture/options/CaptureSheetRunners.h"
#include "capture/options/XPropertySheetCaptureOptions.h"
#include "capture/options/XPropertySheetSessionCapture.h"
#include "common/CommandIds.h"
#include "common/XDialogClock.h"
#include "platform/core/MessageService.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"
#include "settings/ClockSettings.h"
#include "settings/HotkeySettings.h"
#include "settings/MyWorkOptions.h"
#include "settings/RunSettings.h"
#include "settings/SettingsLoader.h"
#include "shell/CaptureRuler.h"
#include "shell/LoadedSettings.h"
#include "shell/SettingsDialogRunner.h"
#include "shell/XDialogHotkey.h"
#include "shell/XDialogImageWindowSettings.h"
#include "shell/XDialogQuorvaneSetup.h"

#include <QWidget>

namespace {

constexpr uint32_t kAskMasterReset = 3404;
constexpr uint32_t kNothingReset = 3954;

}  // namespace

void OnRunSettings(QWidget* parent)
{
    XDialogQuorvaneSetup dialog(g_RunSettings, parent);
    if (RunSettingsDialog(dialog) != QDialog::Accepted)
        return;
    // The old global must still be in place for the comparison that follows. Going from 1 to 0
    // unregisters the type, 0 to 1 registers it, and 1 to 1 does neither.
    const RunSettings chosen = dialog.values();
    if (g_RunSettings.qvdAssoc != 0 && chosen.qvdAssoc == 0)
        UnregisterDocumentType();
    else if (g_RunSettings.qvdAssoc == 0 && chosen.qvdAssoc != 0)
        RegisterDocumentType(g_szModuleFolder);
    // Assigned before the shortcuts are updated, because they take their two options from the
    // global.
    g_RunSettings = chosen;
    UpdateShortcuts(g_RunSettings.autoStart, g_RunSettings.desktopIcon);
    SaveRunState();
}

void OnMasterReset(const std::function<void()>& refreshAfterReset)
{
    if (platform::messageBox(kAskMasterReset, platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION) != platform::IDOK)
        return;
    if (!ResetAndApplyAllSettings()) {
        platform::messageBox(kNothingReset, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    // Loaded before the callback runs, so that a repaint finds the My Work options already read
    // again.
    LoadMyWorkOptions(platform::userSettings());
    // Calling an empty std::function would throw.
    if (refreshAfterReset)
        refreshAfterReset();
}

void OnClockSettings(QWidget* parent)
{
    XDialogClock dialog(parent);
    dialog.setSettings(g_ClockSettings);
    if (RunSettingsDialog(dialog) == QDialog::Accepted)
        g_ClockSettings = dialog.settings();
}

void OnCaptureSettings(QWidget* parent, const std::function<void(QWidget*)>& printSettings)
{
    // Starts from the default runners and replaces two of them. An empty printSettings is passed
    // on as it is.
    CaptureSheetRunners runners = DefaultCaptureSheetRunners();
    runners.editHotkeys = EditCaptureHotkeys;
    runners.setPrint = printSettings;
    XPropertySheetCaptureOptions sheet(g_CaptureSettings, std::move(runners), parent);
    RunSettingsDialog(sheet);
    // Read after the sheet has closed, so the ruler gets the resolution the sheet left behind.
    g_CaptureRuler().SetResolution(g_CaptureSettings.captureRes);
}

void OnSessionCaptureSettings(QWidget* parent)
{
    // Only the hotkey runner is replaced here; setPrint keeps its default.
    CaptureSheetRunners runners = DefaultCaptureSheetRunners();
    runners.editHotkeys = EditCaptureHotkeys;
    XPropertySheetSessionCapture sheet(g_SessionCaptureSettings, g_CaptureSettings, platform::userSettings(),
                                       std::move(runners), parent);
    RunSettingsDialog(sheet);
}

void RegisterSettingsCommands(platform::CommandRegistry& commands, const SettingsCommandTargets& targets)
{
    // The handlers copy the pointer and the callbacks, not the targets structure, which may go
    // after this call. The window itself must live as long as the commands can run.
    QWidget* window = targets.window;
    commands.add(ID_SETTINGS_RUN, [window] { OnRunSettings(window); });
    commands.add(ID_SETTINGS_IMAGE_WINDOW, [window] { EditImageWindowSettings(window); });
    commands.add(ID_SETTINGS_CAPTURE,
                 [window, printSettings = targets.printSettings] { OnCaptureSettings(window, printSettings); });
    commands.add(ID_SETTINGS_SESSION_CAPTURE, [window] { OnSessionCaptureSettings(window); });
    commands.add(ID_SETTINGS_CLOCK, [window] { OnClockSettings(window); });
    // The capture type is read when the command runs, not when it is registered.
    commands.add(ID_SETTINGS_HOTKEYS, [window] { EditCaptureHotkeys(window, g_HotkeySettings.captureType); });
    commands.add(ID_MASTER_RESET, [refresh = targets.refreshAfterReset] { OnMasterReset(refresh); });
}
