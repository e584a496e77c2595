#include "settings/HotkeySettings.h"

#include "settings/KeyCellTable.h"
#include "platform/settings/SettingsStore.h"

HotkeySettings g_HotkeySettings;

const std::array<int32_t, kHotkeySlotCount> kHotkeyCaptureModes{1, 3, 5, 6, 7, 18, 8, 13, 14, 15};

namespace {

// Stored names and default key cells per slot: Ctrl+1 ... Ctrl+7, Ctrl+0, Ctrl+F11, Ctrl+F12.
struct SlotName {
    const char* prefix;
    int32_t defaultCell;
};
constexpr std::array<SlotName, kHotkeySlotCount> kSlotNames{{
    {"Scr", 17},
    {"Wnd", 18},
    {"Rgn", 19},
    {"Men", 20},
    {"Fre", 21},
    {"Obj", 22},
    {"Pnt", 23},
    {"Doc", 26},
    {"Act", 11},
    {"Ses", 12},
}};

QString modifierName(int slot, const char* modifier)
{
    return QLatin1String(kSlotNames[size_t(slot)].prefix) + QLatin1String(modifier);
}

int32_t readFlag(const platform::SettingsStore& s, const QString& name, int32_t def)
{
    return s.readIntInRange("SystemKey", name, def, 0, 1);
}

}  // namespace

bool HotkeySlot::matches(uint16_t virtualKey, bool escHeld, bool shiftHeld, bool ctrlHeld, bool altHeld) const
{
    const KeyCell* cell = FindKeyCell(keyCell);
    if (!cell || cell->modifier || cell->virtualKey != virtualKey)
        return false;
    return (esc != 0) == escHeld && (shift != 0) == shiftHeld && (ctrl != 0) == ctrlHeld && (alt != 0) == altHeld;
}

HotkeySettings::HotkeySettings()
{
    for (int i = 0; i < kHotkeySlotCount; ++i)
        hotkeys[size_t(i)].keyCell = kSlotNames[size_t(i)].defaultCell;
}

void HotkeySettings::load(const platform::SettingsStore& s)
{
    for (int i = 0; i < kHotkeySlotCount; ++i)
        hotkeys[size_t(i)].keyCell = s.readInt("NormalKey", kSlotNames[size_t(i)].prefix, kSlotNames[size_t(i)].defaultCell);
    hotkeySleep = s.readInt("NormalKey", "HotkeySleep", 0);
    captureType = s.readIntInRange("NormalKey", "CaptureType", 0, 0, kHotkeySlotCount - 1);
    for (int i = 0; i < kHotkeySlotCount; ++i) {
        HotkeySlot& slot = hotkeys[size_t(i)];
        slot.esc = readFlag(s, modifierName(i, "Esc"), 0);
        slot.shift = readFlag(s, modifierName(i, "Shift"), 0);
        slot.ctrl = readFlag(s, modifierName(i, "Ctrl"), 1);
        slot.alt = readFlag(s, modifierName(i, "Alt"), 0);
    }
}

void HotkeySettings::save(platform::SettingsStore& s) const
{
    for (int i = 0; i < kHotkeySlotCount; ++i)
        s.writeInt("NormalKey", kSlotNames[size_t(i)].prefix, hotkeys[size_t(i)].keyCell);
    s.writeInt("NormalKey", "HotkeySleep", hotkeySleep);
    s.writeInt("NormalKey", "CaptureType", captureType);
    for (int i = 0; i < kHotkeySlotCount; ++i) {
        const HotkeySlot& slot = hotkeys[size_t(i)];
        s.writeInt("SystemKey", modifierName(i, "Esc"), slot.esc);
        s.writeInt("SystemKey", modifierName(i, "Shift"), slot.shift);
        s.writeInt("SystemKey", modifierName(i, "Ctrl"), slot.ctrl);
        s.writeInt("SystemKey", modifierName(i, "Alt"), slot.alt);
    }
}

void LoadHotkeySettings(const platform::SettingsStore& store)
{
    g_HotkeySettings.load(store);
}

void SaveHotkeySettings(platform::SettingsStore& store)
{
    g_HotkeySettings.save(store);
    store.sync();
}
