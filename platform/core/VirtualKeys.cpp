/*
 * Translates between X keysyms and Windows virtual-key codes in both directions. Letters, digits
 * and function keys are computed by offset, and the remaining keys come from one table searched
 * from the top. Several keysyms can share a virtual key, so going there and back may give a
 * different keysym. For a physical key, NumLock decides which of its two levels is translated
 * first.
 */
#include "platform/core/VirtualKeys.h"

#include <array>

// Keysym constants only (no Xlib types or macros beyond the XK_ names).
#define XK_MISCELLANY
#define XK_LATIN1
#define XK_XKB_KEYS
#include <X11/XF86keysym.h>
#include <X11/keysymdef.h>

namespace platform {

namespace {

// One table row, read in both directions. A keysym should appear once, as a second row for it
// would never be reached; a virtual key may repeat, and then row order matters.
struct KeyPair {
    uint32_t keysym;
    // The 16-bit width matches the stored codes, and 0 is left free to mean no key.
    uint16_t vk;
};

// Where several keysyms give one virtual key, the first is the one a virtual
// key maps back to. Letters, digits and F-keys are ranges handled in code.
constexpr std::array kKeys{
    KeyPair{XK_BackSpace, VK_BACK},
    KeyPair{XK_Tab, VK_TAB},
    KeyPair{XK_ISO_Left_Tab, VK_TAB},
    KeyPair{XK_Clear, VK_CLEAR},
    KeyPair{XK_Return, VK_RETURN},
    KeyPair{XK_KP_Enter, VK_RETURN},
    KeyPair{XK_Shift_L, VK_SHIFT},
    KeyPair{XK_Shift_R, VK_SHIFT},
    KeyPair{XK_Control_L, VK_CONTROL},
    KeyPair{XK_Control_R, VK_CONTROL},
    KeyPair{XK_Alt_L, VK_MENU},
    KeyPair{XK_Alt_R, VK_MENU},
    KeyPair{XK_Meta_L, VK_MENU},
    KeyPair{XK_Meta_R, VK_MENU},
    KeyPair{XK_ISO_Level3_Shift, VK_MENU},
    KeyPair{XK_Pause, VK_PAUSE},
    KeyPair{XK_Break, VK_CANCEL},
    KeyPair{XK_Caps_Lock, VK_CAPITAL},
    KeyPair{XK_Escape, VK_ESCAPE},
    KeyPair{XK_space, VK_SPACE},
    KeyPair{XK_Prior, VK_PRIOR},
    KeyPair{XK_Next, VK_NEXT},
    KeyPair{XK_End, VK_END},
    KeyPair{XK_Home, VK_HOME},
    KeyPair{XK_Left, VK_LEFT},
    KeyPair{XK_Up, VK_UP},
    KeyPair{XK_Right, VK_RIGHT},
    KeyPair{XK_Down, VK_DOWN},
    KeyPair{XK_Select, VK_SELECT},
    KeyPair{XK_Execute, VK_EXECUTE},
    KeyPair{XK_Print, VK_SNAPSHOT},
    KeyPair{XK_Sys_Req, VK_SNAPSHOT},
    KeyPair{XK_Insert, VK_INSERT},
    KeyPair{XK_Delete, VK_DELETE},
    KeyPair{XK_Help, VK_HELP},
    KeyPair{XK_Super_L, VK_LWIN},
    KeyPair{XK_Super_R, VK_RWIN},
    KeyPair{XK_Menu, VK_APPS},
    KeyPair{XK_KP_0, VK_NUMPAD0 + 0},
    KeyPair{XK_KP_1, VK_NUMPAD0 + 1},
    KeyPair{XK_KP_2, VK_NUMPAD0 + 2},
    KeyPair{XK_KP_3, VK_NUMPAD0 + 3},
    KeyPair{XK_KP_4, VK_NUMPAD0 + 4},
    KeyPair{XK_KP_5, VK_NUMPAD0 + 5},
    KeyPair{XK_KP_6, VK_NUMPAD0 + 6},
    KeyPair{XK_KP_7, VK_NUMPAD0 + 7},
    KeyPair{XK_KP_8, VK_NUMPAD0 + 8},
    KeyPair{XK_KP_9, VK_NUMPAD0 + 9},
    KeyPair{XK_KP_Multiply, VK_MULTIPLY},
    KeyPair{XK_KP_Add, VK_ADD},
    KeyPair{XK_KP_Subtract, VK_SUBTRACT},
    KeyPair{XK_KP_Decimal, VK_DECIMAL},
    // Layouts with a decimal comma put KP_Separator on the same key.
    KeyPair{XK_KP_Separator, VK_DECIMAL},
    KeyPair{XK_KP_Divide, VK_DIVIDE},
    // The keypad's second meaning with NumLock off.
    KeyPair{XK_KP_Home, VK_HOME},
    KeyPair{XK_KP_Up, VK_UP},
    KeyPair{XK_KP_Prior, VK_PRIOR},
    KeyPair{XK_KP_Left, VK_LEFT},
    KeyPair{XK_KP_Begin, VK_CLEAR},
    KeyPair{XK_KP_Right, VK_RIGHT},
    KeyPair{XK_KP_End, VK_END},
    KeyPair{XK_KP_Down, VK_DOWN},
    KeyPair{XK_KP_Next, VK_NEXT},
    KeyPair{XK_KP_Insert, VK_INSERT},
    KeyPair{XK_KP_Delete, VK_DELETE},
    KeyPair{XK_Num_Lock, VK_NUMLOCK},
    KeyPair{XK_Scroll_Lock, VK_SCROLL},
    KeyPair{XF86XK_AudioMute, VK_VOLUME_MUTE},
    KeyPair{XF86XK_AudioLowerVolume, VK_VOLUME_DOWN},
    KeyPair{XF86XK_AudioRaiseVolume, VK_VOLUME_UP},
    KeyPair{XF86XK_AudioNext, VK_MEDIA_NEXT_TRACK},
    KeyPair{XF86XK_AudioPrev, VK_MEDIA_PREV_TRACK},
    KeyPair{XF86XK_AudioStop, VK_MEDIA_STOP},
    KeyPair{XF86XK_AudioPlay, VK_MEDIA_PLAY_PAUSE},
    KeyPair{XK_semicolon, VK_OEM_1},
    KeyPair{XK_equal, VK_OEM_PLUS},
    KeyPair{XK_comma, VK_OEM_COMMA},
    KeyPair{XK_minus, VK_OEM_MINUS},
    KeyPair{XK_period, VK_OEM_PERIOD},
    KeyPair{XK_slash, VK_OEM_2},
    KeyPair{XK_grave, VK_OEM_3},
    KeyPair{XK_bracketleft, VK_OEM_4},
    KeyPair{XK_backslash, VK_OEM_5},
    KeyPair{XK_bracketright, VK_OEM_6},
    KeyPair{XK_apostrophe, VK_OEM_7},
    KeyPair{XK_less, VK_OEM_102},
};

// Tells the digits and the decimal key from the keypad's operators and Enter, which do not change
// with NumLock.
bool isKeypadNumber(uint32_t keysym)
{
    return (keysym >= XK_KP_0 && keysym <= XK_KP_9) || keysym == XK_KP_Decimal || keysym == XK_KP_Separator;
}

}  // namespace

uint16_t virtualKeyFromKeysym(uint32_t keysym)
{
    // Both cases fold to the capital's code: XK_c and XK_C each give 'A' + 2, which is 0x43.
    if (keysym >= XK_a && keysym <= XK_z)
        return static_cast<uint16_t>('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z)
        return static_cast<uint16_t>('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9)
        return static_cast<uint16_t>('0' + (keysym - XK_0));
    // Function keysyms and their virtual keys both run without gaps, so the offset carries over:
    // F5 gives 0x70 + 4 = 0x74.
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return static_cast<uint16_t>(VK_F1 + (keysym - XK_F1));
    for (const KeyPair& k : kKeys)
        if (k.keysym == keysym)
            return k.vk;
    return 0;
}

// Takes no Shift state, so holding Shift does not alter the result.
uint16_t virtualKeyFromKeyLevels(uint32_t unshifted, uint32_t shifted, bool numLockOn)
{
    // A keypad key carries its digit on the second level. With NumLock on, the pair KP_Home and
    // KP_7 gives VK_NUMPAD0 + 7; with it off, the first level gives VK_HOME. This test must come
    // first, because KP_Home is known too and would win.
    if (numLockOn && isKeypadNumber(shifted))
        return virtualKeyFromKeysym(shifted);
    if (const uint16_t vk = virtualKeyFromKeysym(unshifted))
        return vk;
    // Keys whose first level is unknown (a symbol of another script) may still
    // carry a known keysym on their second.
    return virtualKeyFromKeysym(shifted);
}

// Runs the same ranges and table backwards.
uint32_t keysymFromVirtualKey(uint16_t vk)
{
    // Letters come back as the lower-case keysym, the one on the unshifted level.
    if (vk >= 'A' && vk <= 'Z')
        return XK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9')
        return XK_0 + (vk - '0');
    if (vk >= VK_F1 && vk <= VK_F24)
        return XK_F1 + (vk - VK_F1);
    // The first match wins, so moving rows changes the answer: VK_HOME gives XK_Home because that
    // row stands above XK_KP_Home, and VK_SHIFT gives the left Shift key.
    for (const KeyPair& k : kKeys)
        if (k.vk == vk)
            return k.keysym;
    return 0;
}

}  // namespace platform
