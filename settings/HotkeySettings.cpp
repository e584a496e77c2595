/*
 * Stores the capture hotkeys and decides whether a key press fits one of them. A slot is an index
 * shared by the hotkeys, the capture modes and the stored-name prefixes, so these must keep the
 * same order. Key cells and modifier switches live in two groups, each with its own table, and
 * load and save go through both.
 */
#include "settings/HotkeySettings.h"

#include "settings/KeyCellTable.h"
#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

HotkeySettings g_HotkeySettings;

// Indexed by slot, in step with kSlotNames: slot 7, with prefix Doc, has mode 13.
const std::array<int32_t, kHotkeySlotCount> kHotkeyCaptureModes{1, 3, 5, 6, 7, 18, 8, 13, 14, 15};

namespace {

// Stored names and default key cells per slot: Ctrl+1 ... Ctrl+7, Ctrl+0, Ctrl+F11, Ctrl+F12.
struct SlotName {
    const char* prefix;
    int32_t defaultCell;
};
// Must stay constexpr: g_HotkeySettings is defined above it and its constructor reads the default
// cells during static initialization. The prefixes are part of the stored names, so changing one
// orphans the values already saved under it.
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

using Table = SettingsTable<HotkeySettings>;

// Each slot's key cell under its prefix, then the sleep switch and the editor's slot.
const Table& keyTable()
{
    static const auto t = [] {
        Table t(groups::kNormalKey);
        for (size_t i = 0; i < kSlotNames.size(); ++i)
            t.integer(
                kSlotNames[i].prefix, [i](auto& h) -> auto& { return h.hotkeys[i].keyCell; });
        t.integer("HotkeySleep", &HotkeySettings::hotkeySleep);
        // The slot number is limited to 0 to 9, the valid indexes of the ten slots.
        t.integer("CaptureType", &HotkeySettings::captureType, 0, kHotkeySlotCount - 1);
        return t;
    }();
    return t;
}

// Each slot's four modifier switches, named by the slot's prefix and the key.
const Table& modifierTable()
{
    struct Modifier {
        const char* name;
        int32_t HotkeySlot::*member;
    };
    static constexpr std::array<Modifier, 4> kModifiers{{
        {"Esc", &HotkeySlot::esc},
        {"Shift", &HotkeySlot::shift},
        {"Ctrl", &HotkeySlot::ctrl},
        {"Alt", &HotkeySlot::alt},
    }};
    // Ten prefixes times four modifiers give 40 values, from ScrEsc to SesAlt.
    static const auto t = [] {
        Table t(groups::kSystemKey);
        for (size_t i = 0; i < kSlotNames.size(); ++i) {
            for (const Modifier& m : kModifiers) {
                const auto member = m.member;
                t.integer(
                    QLatin1String(kSlotNames[i].prefix) + QLatin1String(m.name),
                    [ i, member ](auto& h) -> auto& { return h.hotkeys[i].*member; }, 0, 1);
            }
        }
        return t;
    }();
    return t;
}

}  // namespace

bool HotkeySlot::matches(uint16_t virtualKey, bool escHeld, bool shiftHeld, bool ctrlHeld, bool altHeld) const
{
    const KeyCell* cell = FindKeyCell(keyCell);
    // A slot whose cell is unknown or holds a modifier key never matches.
    if (!cell || cell->modifier || cell->virtualKey != virtualKey)
        return false;
    // The modifiers must agree exactly: a slot with only ctrl set does not match while Shift is
    // held too. Comparing with 0 first turns any non-zero switch into true.
    return (esc != 0) == escHeld && (shift != 0) == shiftHeld && (ctrl != 0) == ctrlHeld && (alt != 0) == altHeld;
}

HotkeySettings::HotkeySettings()
{
    // Only the key cells are set here; the modifier switches keep what HotkeySlot gives them.
    for (int i = 0; i < kHotkeySlotCount; ++i)
        hotkeys[size_t(i)].keyCell = kSlotNames[size_t(i)].defaultCell;
}

void HotkeySettings::load(const platform::SettingsStore& s)
{
    keyTable().load(s, *this);
    modifierTable().load(s, *this);
}

void HotkeySettings::save(platform::SettingsStore& s) const
{
    keyTable().save(s, *this);
    modifierTable().save(s, *this);
}

void LoadHotkeySettings(const platform::SettingsStore& store)
{
    g_HotkeySettings.load(store);
}

void SaveHotkeySettings(platform::SettingsStore& store)
{
    g_HotkeySettings.save(store);
    // Synced once, after both groups are written.
    store.sync();
}
