#pragma once

#include <cstdint>

// Stored hotkeys and the hook reports speak in Windows virtual-key codes; X
// speaks in keysyms. This is the one table between the two, shared by the hook
// library, the hotkey editor and the settings so a stored key keeps its meaning.
namespace platform {

inline constexpr uint16_t VK_CANCEL = 0x03;
inline constexpr uint16_t VK_BACK = 0x08;
inline constexpr uint16_t VK_TAB = 0x09;
inline constexpr uint16_t VK_CLEAR = 0x0C;
inline constexpr uint16_t VK_RETURN = 0x0D;
inline constexpr uint16_t VK_SHIFT = 0x10;
inline constexpr uint16_t VK_CONTROL = 0x11;
inline constexpr uint16_t VK_MENU = 0x12;
inline constexpr uint16_t VK_PAUSE = 0x13;
inline constexpr uint16_t VK_CAPITAL = 0x14;
inline constexpr uint16_t VK_ESCAPE = 0x1B;
inline constexpr uint16_t VK_SPACE = 0x20;
inline constexpr uint16_t VK_PRIOR = 0x21;
inline constexpr uint16_t VK_NEXT = 0x22;
inline constexpr uint16_t VK_END = 0x23;
inline constexpr uint16_t VK_HOME = 0x24;
inline constexpr uint16_t VK_LEFT = 0x25;
inline constexpr uint16_t VK_UP = 0x26;
inline constexpr uint16_t VK_RIGHT = 0x27;
inline constexpr uint16_t VK_DOWN = 0x28;
inline constexpr uint16_t VK_SELECT = 0x29;
inline constexpr uint16_t VK_EXECUTE = 0x2B;
inline constexpr uint16_t VK_SNAPSHOT = 0x2C;
inline constexpr uint16_t VK_INSERT = 0x2D;
inline constexpr uint16_t VK_DELETE = 0x2E;
inline constexpr uint16_t VK_HELP = 0x2F;
// '0'-'9' are 0x30-0x39 and 'A'-'Z' are 0x41-0x5A.
inline constexpr uint16_t VK_LWIN = 0x5B;
inline constexpr uint16_t VK_RWIN = 0x5C;
inline constexpr uint16_t VK_APPS = 0x5D;
inline constexpr uint16_t VK_NUMPAD0 = 0x60;
inline constexpr uint16_t VK_NUMPAD9 = 0x69;
inline constexpr uint16_t VK_MULTIPLY = 0x6A;
inline constexpr uint16_t VK_ADD = 0x6B;
inline constexpr uint16_t VK_SUBTRACT = 0x6D;
inline constexpr uint16_t VK_DECIMAL = 0x6E;
inline constexpr uint16_t VK_DIVIDE = 0x6F;
inline constexpr uint16_t VK_F1 = 0x70;
inline constexpr uint16_t VK_F12 = 0x7B;
inline constexpr uint16_t VK_F24 = 0x87;
inline constexpr uint16_t VK_NUMLOCK = 0x90;
inline constexpr uint16_t VK_SCROLL = 0x91;
inline constexpr uint16_t VK_VOLUME_MUTE = 0xAD;
inline constexpr uint16_t VK_VOLUME_DOWN = 0xAE;
inline constexpr uint16_t VK_VOLUME_UP = 0xAF;
inline constexpr uint16_t VK_MEDIA_NEXT_TRACK = 0xB0;
inline constexpr uint16_t VK_MEDIA_PREV_TRACK = 0xB1;
inline constexpr uint16_t VK_MEDIA_STOP = 0xB2;
inline constexpr uint16_t VK_MEDIA_PLAY_PAUSE = 0xB3;
inline constexpr uint16_t VK_OEM_1 = 0xBA;       // ;
inline constexpr uint16_t VK_OEM_PLUS = 0xBB;    // =
inline constexpr uint16_t VK_OEM_COMMA = 0xBC;   // ,
inline constexpr uint16_t VK_OEM_MINUS = 0xBD;   // -
inline constexpr uint16_t VK_OEM_PERIOD = 0xBE;  // .
inline constexpr uint16_t VK_OEM_2 = 0xBF;       // /
inline constexpr uint16_t VK_OEM_3 = 0xC0;       // `
inline constexpr uint16_t VK_OEM_4 = 0xDB;       // [
inline constexpr uint16_t VK_OEM_5 = 0xDC;       // backslash
inline constexpr uint16_t VK_OEM_6 = 0xDD;       // ]
inline constexpr uint16_t VK_OEM_7 = 0xDE;       // '
inline constexpr uint16_t VK_OEM_102 = 0xE2;     // the extra key left of Z on ISO keyboards

// The virtual key of one keysym; 0 when it has none. Letters map in either case.
uint16_t virtualKeyFromKeysym(uint32_t keysym);

// The virtual key of a physical key, from the keysyms of its first two shift
// levels. Letters, digits and punctuation keep the unshifted key's code whatever
// Shift does, as stored hotkeys expect. Keypad keys follow NumLock: with NumLock
// on, the keypad digits and the decimal point give VK_NUMPAD0-9 / VK_DECIMAL,
// otherwise the cursor keys they carry.
uint16_t virtualKeyFromKeyLevels(uint32_t unshifted, uint32_t shifted, bool numLockOn);

// The usual keysym that produces a virtual key (keypad keys give their keypad
// keysyms, VK_RETURN gives Return); 0 when no keysym does.
uint32_t keysymFromVirtualKey(uint16_t vk);

}  // namespace platform
