#pragma once

#include "settings/SettingsLoader.h"

#include <ctime>

namespace platform {
class SettingsStore;
}

// What settings read afresh set going in the program. The settings library
// only reads the values; the program runs these after each load.

// The explorer's Documents folder and fixed drives, once the explorer's
// settings are loaded.
SettingsSources ExplorerSettingsSources();
// After the snapshot buttons' group was read: the hook library forgets the
// buttons' rectangle and the buttons are built afresh.
void ApplySnapshotButtonSettings();
// After LoadAllSettings: the snapshot buttons as above, then the printing
// module reads its groups and shows `now` in its headers and footers.
void ApplyLoadedSettings(const platform::SettingsStore& store, time_t now);
// Master Reset: every group is reset and read again, the shortcut flags are
// checked against the files and the settings applied. False, with nothing
// changed, when the store cannot be written.
bool ResetAndApplyAllSettings();
