#pragma once

#include <cstdint>

namespace platform {
class SettingsStore;
}

// The effects applied to every capture (groups DropShadowPage, StrokePage,
// TearPage, GlarePage). An effect applies only when its switch and enableFX
// are both on.
struct ImageEffectSettings {
    // Read at every load, never written: switching effects off while running
    // lasts until the program ends.
    uint8_t enableFX = 1;

    struct DropShadow {
        uint8_t enabled = 0;
        float angle = 0;        // radians; stored in degrees, 0-360
        float opacity = 0.75f;  // fraction; stored in percent, 1-100
        int32_t distance = 5;   // 0-20
        int32_t size = 5;       // 0-20
        // Not stored: set by every load, passed on to the effect.
        uint8_t flag = 1;
        int32_t size2 = 0;
    } dropShadow;

    struct Stroke {
        uint8_t enabled = 0;
        uint32_t color = 0xFF000000;  // ARGB, opaque black
        int32_t radius = 1;           // 1-15
    } stroke;

    struct Tear {
        uint8_t enabled = 0;
        uint8_t uniform = 0;
        float max = 0.99f;  // fraction; stored in percent, 1-100
        float min = 0.95f;
        int32_t size = 3;   // 1-20
        uint8_t sides = 1;  // bit 0 bottom, 1 top, 2 right, 3 left
        int32_t param = 0;  // not stored; set by every load
    } tear;

    struct Glare {
        uint8_t enabled = 0;
        float amount = 0.75f;  // fraction; stored in percent, 1-100
    } glare;

    ImageEffectSettings();
    void load(const platform::SettingsStore& store);
    void save(platform::SettingsStore& store) const;
};

extern ImageEffectSettings g_ImageEffectSettings;

void LoadImageEffectSettings(const platform::SettingsStore& store);

bool IsDropShadowEnabled();
bool IsStrokeEnabled();
bool IsTearEnabled();
bool IsGlareEnabled();
void SetDropShadowEnabled(bool on);
void SetStrokeEnabled(bool on);
void SetTearEnabled(bool on);
void SetGlareEnabled(bool on);
