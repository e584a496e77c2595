#pragma once

#include <array>
#include <cstdint>

namespace platform {
class SettingsStore;
}

// One capture hotkey: a key cell of KeyCellTable and whether Esc, Shift, Ctrl
// and Alt must be held (1) or must not be held (0).
struct HotkeySlot {
    int32_t keyCell = 0;  // kept as stored: outside 0-100 it names no key
    int32_t esc = 0;
    int32_t shift = 0;
    int32_t ctrl = 1;
    int32_t alt = 0;

    // Whether releasing the virtual key with these keys held fires this hotkey.
    bool matches(uint16_t virtualKey, bool escHeld, bool shiftHeld, bool ctrlHeld, bool altHeld) const;
};

enum HotkeySlotIndex : int {
    kHotkeyScreen,
    kHotkeyWindow,
    kHotkeyRegion,
    kHotkeyMenu,
    kHotkeyFreehand,
    kHotkeyObject,
    kHotkeyPointer,
    kHotkeyDocument,
    kHotkeyInteractive,
    kHotkeySession,
    kHotkeySlotCount
};

// The capture mode each slot starts (slot order as above).
extern const std::array<int32_t, kHotkeySlotCount> kHotkeyCaptureModes;

struct HotkeySettings {
    HotkeySettings();

    std::array<HotkeySlot, kHotkeySlotCount> hotkeys;
    int32_t hotkeySleep = 0;  // 1: every hotkey is ignored
    int32_t captureType = 0;  // the slot the hotkey editor opens on

    void load(const platform::SettingsStore& store);
    void save(platform::SettingsStore& store) const;
};

extern HotkeySettings g_HotkeySettings;

void LoadHotkeySettings(const platform::SettingsStore& store);
// Written when the hotkey editor closes with OK.
void SaveHotkeySettings(platform::SettingsStore& store);
