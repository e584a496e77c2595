#pragma once

#include <functional>

class QWidget;
namespace platform {
class CommandRegistry;
}

// The settings commands of the application (321-325, 327, 328): each runs
// its dialog on the process-wide settings and writes what that dialog owns.
// The frame registers 326 (snapshot buttons) itself; 329 (My Work settings)
// belongs with the My Work pane and 330 with the explorer, each registered
// by its own part.
struct SettingsCommandTargets {
    // Parent of the dialogs; repainted after the image-window settings.
    QWidget* window = nullptr;
    // After a Master Reset: the effects grid reloaded, the window and My Work repainted.
    std::function<void()> refreshAfterReset;
    // The print settings the capture sheet's "Set Print" edits.
    std::function<void(QWidget*)> printSettings;
};

void RegisterSettingsCommands(platform::CommandRegistry& commands, const SettingsCommandTargets& targets);

// Run Settings: the document type and the shortcuts follow the choice; the
// document type changes only when its option did.
void OnRunSettings(QWidget* parent);
// Asks first; a reset the store cannot keep is said and refreshes nothing.
void OnMasterReset(const std::function<void()>& refreshAfterReset);
void OnClockSettings(QWidget* parent);
// The capture options sheet, with printSettings behind its "Set Print".
// Whatever the sheet's result, the ruler then measures by the capture
// resolution.
void OnCaptureSettings(QWidget* parent, const std::function<void(QWidget*)>& printSettings = {});
// The session capture sheet; its OK stores and writes the session group.
void OnSessionCaptureSettings(QWidget* parent);
