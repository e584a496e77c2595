#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// Loading, saving and resetting the settings groups on the process-wide
// store (platform::userSettings()). All run on the GUI thread. They only
// read and write values: what loaded values set going in the program (the
// shortcut check, the snapshot buttons, the printing module) the program
// runs after them.

// What the loads take from the machine rather than from the store; the
// program finds both with the explorer's settings, before the other groups.
struct SettingsSources {
    // The base of the default file names; empty: the XDG documents folder.
    QString documentsFolder;
    // Whether drive record 0-25 is a fixed disk (the first run's drive
    // flags); empty: none is.
    std::function<bool(int index)> isFixedDrive;
};

// RunState "RulerMode": how the capture ruler measures.
extern int32_t g_nRulerMode;

// Group QuorvaneSetup.
void LoadRunSettings();
// Whether this is a first run (ListDrive "FirstLoad" still set).
bool IsFirstRun();
// Every group read at start-up, in the order the records depend on.
void LoadAllSettings(const SettingsSources& sources);
// Reads the snapshot buttons' group again.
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
// again. False when the store cannot be written: read-only, changing
// nothing, or failing to write the deletions out, reading nothing again.
bool ResetAllSettings(const SettingsSources& sources);
// Deletes the four image-effect groups and loads them again.
bool ResetImageEffectSettings();
