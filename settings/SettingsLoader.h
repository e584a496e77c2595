#pragma once

#include <cstdint>

// Loading, saving and resetting the settings groups on the process-wide
// store (platform::userSettings()). All run on the GUI thread.

// RunState "RulerMode": how the capture ruler measures.
extern int32_t g_nRulerMode;

// Group QuorvaneSetup, then the shortcut flags are checked against the files.
void LoadRunSettings();
// Whether this is a first run (ListDrive "FirstLoad" still set).
bool IsFirstRun();
// Every group read at start-up, in the order the records depend on.
void LoadAllSettings();
// Empties the snapshot buttons' rectangle, reloads their group and rebuilds them.
void ReloadSnapshotButtonSettings();

// At exit: the My Work options, the ten capture pages, the image effects and
// the callout shadow.
void SaveCaptureSettings();
// At exit and after Run Settings OK: ruler mode, file-dialog state, file
// names, clock, view origin, then the run settings.
void SaveRunState();
void SaveRunSettings();
// After the image-window dialog: the annotation canvas values and the view options.
void SaveViewOptions();

// Master Reset: deletes every group of the program except Explorer and PDF
// (and the framework's own), keeps the My Work folder, and loads everything
// again. False, with nothing changed, when the store cannot be written.
bool ResetAllSettings();
// Deletes the four image-effect groups and loads them again.
bool ResetImageEffectSettings();
