#pragma once

#include <cstdint>

namespace platform {
class SettingsStore;
}

// The capture buttons put on other programs' title bars.
struct SnapshotButtonSettings {
    static constexpr int32_t kSizeNotChosen = 99;

    int32_t scrButton = 1;
    int32_t wndButton = 1;
    int32_t rgnButton = 1;
    int32_t freButton = 0;
    int32_t docButton = 1;
    int32_t actButton = 0;
    int32_t objButton = 1;
    int32_t hideSnapshotButtons = 1;
    int32_t showNonStandard = 0;
    int32_t buttonMargin = 2;  // pixels, 0-300
    uint32_t buttonColor = 0;  // COLORREF; 0 = automatic black
    // Size code 0-4, kept as stored: 99 means never chosen, and any value
    // above 4 draws the smallest size.
    int32_t buttonSize = kSizeNotChosen;

    // Reads the group and settles a size never chosen from the width of a
    // caption button, writing that choice back at once.
    void load(platform::SettingsStore& store, int32_t captionButtonWidth);
    void save(platform::SettingsStore& store) const;
};

extern SnapshotButtonSettings g_SnapshotButtonSettings;
// Not stored: the strip is switched on by every load.
extern bool g_SnapshotButtonsOn;

void LoadSnapshotButtonSettings(platform::SettingsStore& store, int32_t captionButtonWidth);
// Written when the snapshot-button dialog closes with OK.
void SaveSnapshotButtonSettings(platform::SettingsStore& store);
