/*
 * Checks the table of keyboard cells and the hotkey settings that refer to it. A HotkeySlot holds
 * a cell index and four modifier flags, and the cell supplies the virtual key that a key press is
 * compared with. Because the index is what gets stored, the order of the cells is part of the file
 * format: moving one would change the meaning of saved hotkeys. The tests follow that path from
 * the table through defaults and matching to saving, including indexes that lie outside the table.
 */
#include "platform/core/VirtualKeys.h"
#include "platform/settings/tests/SettingsTestSupport.h"
#include "settings/HotkeySettings.h"
#include "settings/KeyCellTable.h"

#include <gtest/gtest.h>

using platform::SettingsStore;

TEST(KeyCellTable, HoldsTheHundredAndOneCellsInTheirStoredOrder)
{
    ASSERT_EQ(KeyCellTable().size(), 101u);
    struct Row {
        int index;
        const char* label;
        uint16_t vk;
        bool modifier;
    };
    // A label does not identify a cell: "/" is VK_DIVIDE at 34 and VK_OEM_2 at 84, and "7" at 54
    // is the keypad key. Only the index tells them apart.
    const Row rows[] = {
        {0, "Esc", platform::VK_ESCAPE, true},
        {1, "F1", platform::VK_F1, false},
        {12, "F12", platform::VK_F12, false},
        {13, "Print", platform::VK_SNAPSHOT, false},
        {16, "`", platform::VK_OEM_3, false},
        {17, "1", '1', false},
        {26, "0", '0', false},
        {29, "Backspace", platform::VK_BACK, false},
        {34, "/", platform::VK_DIVIDE, false},
        {38, "Q", 'Q', false},
        {50, "\\", platform::VK_OEM_5, false},
        {54, "7", platform::VK_NUMPAD0 + 7, false},
        {58, "Capslock", platform::VK_CAPITAL, false},
        {59, "A", 'A', false},
        {69, "'", platform::VK_OEM_7, false},
        {70, "Enter", platform::VK_RETURN, false},
        {74, "Shift", platform::VK_SHIFT, true},
        {81, "M", 'M', false},
        {84, "/", platform::VK_OEM_2, false},
        {86, " ", platform::VK_UP, false},
        {90, "Ent", platform::VK_RETURN, false},
        {91, "Ctrl", platform::VK_CONTROL, true},
        {93, " ", platform::VK_SPACE, false},
        {94, "Alt", platform::VK_MENU, true},
        {98, " ", platform::VK_RIGHT, false},
        {99, "0", platform::VK_NUMPAD0, false},
        {100, ".", platform::VK_DECIMAL, false},
    };
    for (const Row& r : rows) {
        const KeyCell* cell = FindKeyCell(r.index);
        // Ends the test here, since the lines below dereference the pointer.
        ASSERT_NE(cell, nullptr);
        EXPECT_STREQ(cell->label, r.label) << r.index;
        EXPECT_EQ(cell->virtualKey, r.vk) << r.index;
        EXPECT_EQ(cell->modifier, r.modifier) << r.index;
    }
    int modifiers = 0;
    for (const KeyCell& c : KeyCellTable())
        modifiers += c.modifier;
    // The sum runs over the whole table, so it also covers the modifier cells that have no row
    // above.
    EXPECT_EQ(modifiers, 7);
    // Keypad cells must map to keysyms in the 0xFF00 block, where X11 keeps its function and
    // keypad keys. The 7 of the main row is keysym 0x37, with a high byte of 0, so a mix-up of the
    // two would show.
    for (int i : {54, 55, 56, 71, 72, 73, 87, 88, 89, 99, 100}) {
        EXPECT_TRUE(IsKeypadCell(i)) << i;
        EXPECT_EQ(platform::keysymFromVirtualKey(FindKeyCell(i)->virtualKey) & 0xFF00u, 0xFF00u) << i;
    }
    EXPECT_FALSE(IsKeypadCell(17));
    EXPECT_EQ(FindKeyCell(-1), nullptr);
    EXPECT_EQ(FindKeyCell(101), nullptr);
}

TEST(HotkeySettings, AnEmptyStoreGivesCtrlDigitsAndCtrlF11F12UnderTheirStoredNames)
{
    auto empty = SettingsStore::inMemory();
    HotkeySettings h;
    h.load(*empty);
    // The digits stop at 7 and then jump to 0, so 8 and 9 have no default hotkey.
    const char* labels[] = {"1", "2", "3", "4", "5", "6", "7", "0", "F11", "F12"};
    for (int i = 0; i < kHotkeySlotCount; ++i) {
        const HotkeySlot& slot = h.hotkeys[size_t(i)];
        EXPECT_STREQ(FindKeyCell(slot.keyCell)->label, labels[i]) << i;
        EXPECT_EQ(slot.ctrl, 1);
        EXPECT_EQ(slot.esc + slot.shift + slot.alt, 0);
    }

    auto saved = SettingsStore::inMemory();
    h.save(*saved);
    // The whole dump is compared, so an extra or renamed value fails as well as a wrong one. The
    // NormalKey numbers are cell indexes: the digits 1 to 7 are cells 17 to 23, 0 is cell 26, and
    // F11 and F12 are 11 and 12.
    std::map<std::string, std::string> golden{
        {"NormalKey/Scr", "17"}, {"NormalKey/Wnd", "18"},        {"NormalKey/Rgn", "19"},
        {"NormalKey/Men", "20"}, {"NormalKey/Fre", "21"},        {"NormalKey/Obj", "22"},
        {"NormalKey/Pnt", "23"}, {"NormalKey/Doc", "26"},        {"NormalKey/Act", "11"},
        {"NormalKey/Ses", "12"}, {"NormalKey/HotkeySleep", "0"}, {"NormalKey/CaptureType", "0"},
    };
    for (const char* p : {"Scr", "Wnd", "Rgn", "Men", "Fre", "Obj", "Pnt", "Doc", "Act", "Ses"}) {
        golden[std::string("SystemKey/") + p + "Esc"] = "0";
        golden[std::string("SystemKey/") + p + "Shift"] = "0";
        golden[std::string("SystemKey/") + p + "Ctrl"] = "1";
        golden[std::string("SystemKey/") + p + "Alt"] = "0";
    }
    EXPECT_EQ(settings_test::dump(*saved), golden);
}

TEST(HotkeySettings, AHotkeyFiresOnlyWithExactlyItsHeldKeys)
{
    auto store = SettingsStore::inMemory();
    store->writeInt("NormalKey", "Rgn", 59);  // A
    store->writeInt("SystemKey", "RgnShift", 1);
    // Ctrl has to be stored as 0 because a missing value would read as 1. RgnEsc is left out and
    // reads as 0.
    store->writeInt("SystemKey", "RgnCtrl", 0);
    store->writeInt("SystemKey", "RgnAlt", 1);
    HotkeySettings h;
    h.load(*store);
    const HotkeySlot& region = h.hotkeys[kHotkeyRegion];
    // The arguments after the key are esc, shift, ctrl and alt. A modifier held in excess rejects
    // the press just as a missing one does.
    EXPECT_TRUE(region.matches('A', false, true, false, true));
    EXPECT_FALSE(region.matches('A', false, true, true, true));
    EXPECT_FALSE(region.matches('A', false, false, false, true));
    EXPECT_FALSE(region.matches('S', false, true, false, true));
    // Both Enter cells are VK_RETURN, so either fires a hotkey on keypad Enter.
    EXPECT_TRUE((HotkeySlot{90, 0, 0, 1, 0}).matches(platform::VK_RETURN, false, false, true, false));
    EXPECT_EQ(kHotkeyCaptureModes[kHotkeyObject], 18);
}

TEST(HotkeySettings, AKeyIndexOutsideTheTableIsKeptAndMatchesNothing)
{
    auto store = SettingsStore::inMemory();
    store->writeInt("NormalKey", "Scr", 101);
    store->writeInt("NormalKey", "Wnd", -1);
    store->writeInt("NormalKey", "Men", 74);  // a Shift cell is never a hotkey's key
    HotkeySettings h;
    h.load(*store);
    EXPECT_EQ(h.hotkeys[kHotkeyScreen].keyCell, 101);
    EXPECT_EQ(h.hotkeys[kHotkeyWindow].keyCell, -1);
    // Each bit of mods is one modifier, so 6 means shift with ctrl, and 0 to 15 covers every
    // combination for the virtual keys 1 to 255.
    for (uint16_t vk = 1; vk < 256; ++vk) {
        for (int mods = 0; mods < 16; ++mods) {
            const bool esc = mods & 1, shift = mods & 2, ctrl = mods & 4, alt = mods & 8;
            EXPECT_FALSE(h.hotkeys[kHotkeyScreen].matches(vk, esc, shift, ctrl, alt));
            EXPECT_FALSE(h.hotkeys[kHotkeyWindow].matches(vk, esc, shift, ctrl, alt));
            EXPECT_FALSE(h.hotkeys[kHotkeyMenu].matches(vk, esc, shift, ctrl, alt));
        }
    }
    auto saved = SettingsStore::inMemory();
    h.save(*saved);
    // An index outside the table is written back as it was read, not replaced by the default, so
    // loading and saving does not alter the stored value.
    EXPECT_EQ(saved->readInt("NormalKey", "Scr", 0), 101);
    EXPECT_EQ(saved->readInt("NormalKey", "Wnd", 0), -1);
}

TEST(HotkeySettings, SaveWritesTheStoreAtOnce)
{
    auto store = SettingsStore::inMemory();
    LoadHotkeySettings(*store);
    g_HotkeySettings.hotkeys[kHotkeySession].keyCell = 13;
    g_HotkeySettings.hotkeySleep = 1;
    SaveHotkeySettings(*store);
    // A second object loaded from the same store sees the changes only if they went beyond the
    // global.
    HotkeySettings h;
    h.load(*store);
    EXPECT_EQ(h.hotkeys[kHotkeySession].keyCell, 13);
    EXPECT_EQ(h.hotkeySleep, 1);
}
