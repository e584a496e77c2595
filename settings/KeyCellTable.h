#pragma once

#include <cstdint>
#include <span>

// The cells of the hotkey editor's on-screen keyboard. A stored hotkey names
// its key by the index of a cell, so the order of this table is part of the
// settings format and never changes.
struct KeyCell {
    const char* label;
    uint16_t virtualKey;
    bool modifier;  // Esc, Shift, Ctrl, Alt: held flags, never a hotkey's key
};

inline constexpr int kKeyCellCount = 101;

std::span<const KeyCell> KeyCellTable();
// The cell at the index; null outside 0-100, so a damaged stored index names
// no key instead of being pulled into one.
const KeyCell* FindKeyCell(int32_t index);
// Whether the cell lies on the numeric keypad.
bool IsKeypadCell(int32_t index);
