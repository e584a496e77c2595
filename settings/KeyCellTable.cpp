/*
 * Lists the keys of the hotkey editor's keyboard in a fixed table and answers questions about a
 * cell from its index alone. FindKeyCell turns a stored index into a cell, while IsKeypadCell
 * compares the index with the positions written into it, so the two must agree with the table's
 * order.
 */
#include "settings/KeyCellTable.h"

#include "platform/core/VirtualKeys.h"

#include <array>

namespace {

using namespace platform;

constexpr uint16_t digit(char c)
{
    return uint16_t(c);
}
// Works for capitals only, because the virtual-key codes of letters equal their uppercase ASCII
// codes. A lowercase 'a' (0x61) would name keypad 1 instead.
constexpr uint16_t letter(char c)
{
    return uint16_t(c);
}

// The number at a line's end is the index of the last cell on that line. Labels and virtual keys
// both repeat: "7" is cell 23 in the digit row and cell 54 on the keypad, and VK_RETURN is at 70
// and 90, so neither identifies a cell. Too many entries fail to compile, but too few leave zeroed
// cells with a null label at the end.
constexpr std::array<KeyCell, kKeyCellCount> kCells{{
    {"Esc", VK_ESCAPE, true},      {"F1", VK_F1, false},
    {"F2", VK_F1 + 1, false},      {"F3", VK_F1 + 2, false},
    {"F4", VK_F1 + 3, false},      {"F5", VK_F1 + 4, false},
    {"F6", VK_F1 + 5, false},      {"F7", VK_F1 + 6, false},
    {"F8", VK_F1 + 7, false},      {"F9", VK_F1 + 8, false},
    {"F10", VK_F1 + 9, false},     {"F11", VK_F1 + 10, false},
    {"F12", VK_F12, false},        {"Print", VK_SNAPSHOT, false},
    {"Scrl", VK_SCROLL, false},    {"Pau", VK_PAUSE, false},
    {"`", VK_OEM_3, false},        {"1", digit('1'), false},  // 17
    {"2", digit('2'), false},      {"3", digit('3'), false},
    {"4", digit('4'), false},      {"5", digit('5'), false},
    {"6", digit('6'), false},      {"7", digit('7'), false},
    {"8", digit('8'), false},      {"9", digit('9'), false},
    {"0", digit('0'), false},  // 26
    {"-", VK_OEM_MINUS, false},    {"=", VK_OEM_PLUS, false},
    {"Backspace", VK_BACK, false}, {"Ins", VK_INSERT, false},  // 30
    {"Hom", VK_HOME, false},       {"PgU", VK_PRIOR, false},
    {"Num", VK_NUMLOCK, false},    {"/", VK_DIVIDE, false},
    {"*", VK_MULTIPLY, false},     {"-", VK_SUBTRACT, false},
    {"Tab", VK_TAB, false},        {"Q", letter('Q'), false},  // 38
    {"W", letter('W'), false},     {"E", letter('E'), false},
    {"R", letter('R'), false},     {"T", letter('T'), false},
    {"Y", letter('Y'), false},     {"U", letter('U'), false},
    {"I", letter('I'), false},     {"O", letter('O'), false},
    {"P", letter('P'), false},  // 47
    {"[", VK_OEM_4, false},        {"]", VK_OEM_6, false},
    {"\\", VK_OEM_5, false},  // 50
    {"Del", VK_DELETE, false},     {"End", VK_END, false},
    {"PgD", VK_NEXT, false},       {"7", VK_NUMPAD0 + 7, false},  // 54
    {"8", VK_NUMPAD0 + 8, false},  {"9", VK_NUMPAD9, false},
    {"+", VK_ADD, false},          {"Capslock", VK_CAPITAL, false},
    {"A", letter('A'), false},  // 59
    {"S", letter('S'), false},     {"D", letter('D'), false},
    {"F", letter('F'), false},     {"G", letter('G'), false},
    {"H", letter('H'), false},     {"J", letter('J'), false},
    {"K", letter('K'), false},     {"L", letter('L'), false},  // 67
    {";", VK_OEM_1, false},        {"'", VK_OEM_7, false},
    {"Enter", VK_RETURN, false},  // 70
    {"4", VK_NUMPAD0 + 4, false},  {"5", VK_NUMPAD0 + 5, false},
    {"6", VK_NUMPAD0 + 6, false},  {"Shift", VK_SHIFT, true},  // 74
    {"Z", letter('Z'), false},     {"X", letter('X'), false},
    {"C", letter('C'), false},     {"V", letter('V'), false},
    {"B", letter('B'), false},     {"N", letter('N'), false},
    {"M", letter('M'), false},  // 81
    {",", VK_OEM_COMMA, false},    {".", VK_OEM_PERIOD, false},
    {"/", VK_OEM_2, false},        {"Shift", VK_SHIFT, true},  // 85
    {" ", VK_UP, false},           {"1", VK_NUMPAD0 + 1, false},
    {"2", VK_NUMPAD0 + 2, false},  {"3", VK_NUMPAD0 + 3, false},
    {"Ent", VK_RETURN, false},  // 90
    {"Ctrl", VK_CONTROL, true},    {"Alt", VK_MENU, true},
    {" ", VK_SPACE, false},        {"Alt", VK_MENU, true},
    {"Ctrl", VK_CONTROL, true},  // 95
    {" ", VK_LEFT, false},         {" ", VK_DOWN, false},
    {" ", VK_RIGHT, false},        {"0", VK_NUMPAD0, false},
    {".", VK_DECIMAL, false},  // 100
}};

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep it and
// the cell pointers.
std::span<const KeyCell> KeyCellTable()
{
    return kCells;
}

const KeyCell* FindKeyCell(int32_t index)
{
    // Both ends are tested before the cast, since a negative index would become a huge size_t. 100
    // is the last valid index; 101 gives null.
    if (index < 0 || index >= kKeyCellCount)
        return nullptr;
    return &kCells[size_t(index)];
}

bool IsKeypadCell(int32_t index)
{
    // These are the rows 7-8-9, 4-5-6 and 1-2-3, then 0 and the decimal point. Num, the operators
    // and Ent (33-36, 57, 90) give false, and so does an index outside the table.
    return (index >= 54 && index <= 56) || (index >= 71 && index <= 73) || (index >= 87 && index <= 89) ||
           index == 99 || index == 100;
}
