#include "settings/SnapshotButtonSettings.h"

#include "platform/settings/SettingsStore.h"

SnapshotButtonSettings g_SnapshotButtonSettings;
bool g_SnapshotButtonsOn = false;

void SnapshotButtonSettings::load(platform::SettingsStore& s, int32_t captionButtonWidth)
{
    scrButton = s.readInt("Snapshot", "ScrButton", 1);
    wndButton = s.readInt("Snapshot", "WndButton", 1);
    rgnButton = s.readInt("Snapshot", "RgnButton", 1);
    freButton = s.readInt("Snapshot", "FreButton", 0);
    docButton = s.readInt("Snapshot", "DocButton", 1);
    actButton = s.readInt("Snapshot", "ActButton", 0);
    objButton = s.readInt("Snapshot", "ObjButton", 1);
    hideSnapshotButtons = s.readInt("Snapshot", "HideSnapshotButtons", 1);
    showNonStandard = s.readInt("Snapshot", "ShowNonStandard", 0);
    buttonMargin = s.readIntInRange("Snapshot", "ButtonMargin", 2, 0, 300);
    buttonColor = uint32_t(s.readInt("Snapshot", "ButtonColor", 0));
    buttonSize = s.readInt("Snapshot", "ButtonSize", kSizeNotChosen);
    if (buttonSize == kSizeNotChosen) {
        buttonSize = captionButtonWidth >= 37 ? 1 : 0;
        s.writeInt("Snapshot", "ButtonSize", buttonSize);
        s.sync();
    }
}

void SnapshotButtonSettings::save(platform::SettingsStore& s) const
{
    s.writeInt("Snapshot", "ScrButton", scrButton);
    s.writeInt("Snapshot", "WndButton", wndButton);
    s.writeInt("Snapshot", "RgnButton", rgnButton);
    s.writeInt("Snapshot", "FreButton", freButton);
    s.writeInt("Snapshot", "DocButton", docButton);
    s.writeInt("Snapshot", "ActButton", actButton);
    s.writeInt("Snapshot", "ObjButton", objButton);
    s.writeInt("Snapshot", "HideSnapshotButtons", hideSnapshotButtons);
    s.writeInt("Snapshot", "ShowNonStandard", showNonStandard);
    s.writeInt("Snapshot", "ButtonSize", buttonSize);
    s.writeInt("Snapshot", "ButtonColor", int32_t(buttonColor));
    s.writeInt("Snapshot", "ButtonMargin", buttonMargin);
}

void LoadSnapshotButtonSettings(platform::SettingsStore& store, int32_t captionButtonWidth)
{
    g_SnapshotButtonSettings.load(store, captionButtonWidth);
    g_SnapshotButtonsOn = true;
}

void SaveSnapshotButtonSettings(platform::SettingsStore& store)
{
    g_SnapshotButtonSettings.save(store);
    store.sync();
}
