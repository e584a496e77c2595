#pragma once

#include "platform/core/Color.h"

#include <cstdint>

namespace platform {
class SettingsStore;
}

// Image display margins, the full-screen view's monitors and the editor's
// background gradient (group ViewOption).
struct ViewSettings {
    int32_t xOrigin = 5;
    int32_t yOrigin = 5;
    int32_t monitor = 0;  // 0 primary monitor only, 1 all monitors
    platform::COLORREF gradient1 = 0xC9978D;
    platform::COLORREF gradient2 = 0xE0E0E0;

    void load(const platform::SettingsStore& store);
    // The margins are saved with the run state, the rest with the view options.
    void saveOrigin(platform::SettingsStore& store) const;
    void saveDisplay(platform::SettingsStore& store) const;
};

extern ViewSettings g_ViewSettings;

void LoadViewOptions(const platform::SettingsStore& store);
