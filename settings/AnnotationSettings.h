#pragma once

#include "platform/core/Color.h"

#include <cstdint>

namespace platform {
class SettingsStore;
}

// The annotation canvas values of group Annotate, and the current style for
// new objects that the editor keeps there.
struct AnnotationSettings {
    platform::COLORREF canvasColor = 0xFFFFFF;
    int32_t labelSize = 20;  // 10-800
    int32_t labelStyle = 0;  // 0-5
    platform::COLORREF handleColor = 0x00FF00;

    // Written by SaveAnnotationDefaults; never read back at start-up.
    platform::COLORREF lineColor = 0;
    platform::COLORREF fillColor = 0xFFFFFF;
    platform::COLORREF gradColor = 0x9B9B9B;
    int32_t lineWidth = 1;
    int32_t lineEndStyle = 1;

    void load(const platform::SettingsStore& store);
    void save(platform::SettingsStore& store) const;
};

extern AnnotationSettings g_AnnotationSettings;

void LoadAnnotationSettings(const platform::SettingsStore& store);
void SaveAnnotationDefaults(platform::SettingsStore& store);
