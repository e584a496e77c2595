#pragma once

#include <cstdint>

namespace platform {
class SettingsStore;
}

// The shadow every new callout and drawable copies (group CalloutEffects).
struct CalloutEffectSettings {
    float opacity = 0.75f;     // fraction; stored in percent, 1-100
    float angle = 0;           // radians; stored in degrees, 0-360
    float dspOpacity = 0.75f;  // fraction; stored in percent, 1-100
    int32_t distance = 5;      // 0-20
    int32_t size = 5;          // 0-20
    // Not stored: set by every load.
    uint8_t flag = 1;
    int32_t reserved = 0;

    CalloutEffectSettings();
    void load(const platform::SettingsStore& store);
    void save(platform::SettingsStore& store) const;
};

extern CalloutEffectSettings g_CalloutEffectSettings;

void LoadCalloutEffectSettings(const platform::SettingsStore& store);
