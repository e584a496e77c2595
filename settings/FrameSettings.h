#pragma once

#include "platform/core/Color.h"

#include <cstdint>

namespace platform {
class SettingsStore;
}

// The frame around an image and the last values of the Scale command (group Frame).
struct FrameSettings {
    int32_t frameWidth = 1;  // pixels, >= 0
    int32_t matWidth = 0;    // pixels, >= 0
    platform::COLORREF frameColor = 0;
    platform::COLORREF matColor = 0xFFFFFF;
    int32_t scaleType = 1;  // 1 percent, 0 pixels
    int32_t scaleVert = 100;
    int32_t scaleHorz = 100;

    void load(const platform::SettingsStore& store);
    void save(platform::SettingsStore& store) const;
};

extern FrameSettings g_FrameSettings;

void LoadFrameSettings(const platform::SettingsStore& store);
// Written after the Scale command's dialog.
void SaveFrameSettings(platform::SettingsStore& store);
