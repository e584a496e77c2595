/*
 * Checks the translation between X11 keysyms and virtual-key codes in both directions. One keysym
 * maps to one code; a pair of keysyms, unshifted and shifted, together with the NumLock state,
 * also resolves the keypad. Several keysyms can share a code, so the reverse direction has to
 * choose one, and the last test pins that choice.
 */
#include "platform/core/VirtualKeys.h"

#include <gtest/gtest.h>

#include <cstdint>

// Keysym constants only.
#define XK_MISCELLANY
#define XK_LATIN1
#include <X11/keysymdef.h>

using namespace platform;

namespace {

// A keysym and the code expected for it, where 0 means that no code exists.
struct KeysymCase {
    uint32_t keysym;
    uint16_t vk;
};

}  // namespace

TEST(VirtualKeys, KeysymsMapToTheStoredCodes)
{
    // Both cases of a letter give the capital's ASCII code, and digits give their own. Left and
    // right modifiers share one code, as do Return and the keypad's Enter, so the mapping cannot
    // be inverted without a preference.
    const KeysymCase cases[] = {
        {XK_a, 'A'},
        {XK_A, 'A'},
        {XK_q, 'Q'},
        {XK_z, 'Z'},
        {XK_Z, 'Z'},
        {XK_0, '0'},
        {XK_1, '1'},
        {XK_9, '9'},
        {XK_F1, VK_F1},
        {XK_F12, VK_F12},
        {XK_F24, VK_F24},
        {XK_grave, VK_OEM_3},
        {XK_minus, VK_OEM_MINUS},
        {XK_equal, VK_OEM_PLUS},
        {XK_bracketleft, VK_OEM_4},
        {XK_bracketright, VK_OEM_6},
        {XK_backslash, VK_OEM_5},
        {XK_semicolon, VK_OEM_1},
        {XK_apostrophe, VK_OEM_7},
        {XK_comma, VK_OEM_COMMA},
        {XK_period, VK_OEM_PERIOD},
        {XK_slash, VK_OEM_2},
        {XK_less, VK_OEM_102},
        {XK_Escape, VK_ESCAPE},
        {XK_Print, VK_SNAPSHOT},
        {XK_Scroll_Lock, VK_SCROLL},
        {XK_Pause, VK_PAUSE},
        {XK_BackSpace, VK_BACK},
        {XK_Tab, VK_TAB},
        {XK_Caps_Lock, VK_CAPITAL},
        {XK_Return, VK_RETURN},
        {XK_KP_Enter, VK_RETURN},
        {XK_space, VK_SPACE},
        {XK_Shift_L, VK_SHIFT},
        {XK_Shift_R, VK_SHIFT},
        {XK_Control_L, VK_CONTROL},
        {XK_Control_R, VK_CONTROL},
        {XK_Alt_L, VK_MENU},
        {XK_Alt_R, VK_MENU},
        {XK_Insert, VK_INSERT},
        {XK_Delete, VK_DELETE},
        {XK_Home, VK_HOME},
        {XK_End, VK_END},
        {XK_Prior, VK_PRIOR},
        {XK_Next, VK_NEXT},
        {XK_Left, VK_LEFT},
        {XK_Up, VK_UP},
        {XK_Right, VK_RIGHT},
        {XK_Down, VK_DOWN},
        {XK_Num_Lock, VK_NUMLOCK},
        {XK_KP_Divide, VK_DIVIDE},
        {XK_KP_Multiply, VK_MULTIPLY},
        {XK_KP_Subtract, VK_SUBTRACT},
        {XK_KP_Add, VK_ADD},
        {XK_KP_0, VK_NUMPAD0},
        {XK_KP_9, VK_NUMPAD9},
        {XK_KP_Decimal, VK_DECIMAL},
        // Not a key any table knows.
        {XK_adiaeresis, 0},
        {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(virtualKeyFromKeysym(c.keysym), c.vk) << "keysym 0x" << std::hex << c.keysym;
}

// Shift never changes a key's code: the hook reports the key, not the character.
TEST(VirtualKeys, ShiftedLevelDoesNotChangeTheKey)
{
    // The arguments are the unshifted keysym, the shifted keysym and whether NumLock is on. An
    // exclamation mark on the 1 key still reports '1', with either NumLock state.
    EXPECT_EQ(virtualKeyFromKeyLevels(XK_1, XK_exclam, false), '1');
    EXPECT_EQ(virtualKeyFromKeyLevels(XK_1, XK_exclam, true), '1');
    EXPECT_EQ(virtualKeyFromKeyLevels(XK_a, XK_A, true), 'A');
    EXPECT_EQ(virtualKeyFromKeyLevels(XK_minus, XK_underscore, false), VK_OEM_MINUS);
    // A shifted keysym of 0 stands for a key with nothing on that level.
    EXPECT_EQ(virtualKeyFromKeyLevels(XK_Return, 0, true), VK_RETURN);
    EXPECT_EQ(virtualKeyFromKeyLevels(XK_adiaeresis, XK_Adiaeresis, false), 0);
}

TEST(VirtualKeys, KeypadFollowsNumLock)
{
    // The two keysyms of one keypad key, and the code expected in each NumLock state.
    struct Case {
        uint32_t unshifted, shifted;
        uint16_t numLockOff, numLockOn;
    };
    // For example, the key with KP_Home and KP_7 gives VK_HOME with NumLock off and VK_NUMPAD0 + 7
    // with it on. The Delete key appears twice because its shifted level may be a decimal point or
    // a separator; both give VK_DECIMAL.
    const Case cases[] = {
        {XK_KP_Home, XK_KP_7, VK_HOME, VK_NUMPAD0 + 7},
        {XK_KP_Up, XK_KP_8, VK_UP, VK_NUMPAD0 + 8},
        {XK_KP_Prior, XK_KP_9, VK_PRIOR, VK_NUMPAD9},
        {XK_KP_Left, XK_KP_4, VK_LEFT, VK_NUMPAD0 + 4},
        {XK_KP_Begin, XK_KP_5, VK_CLEAR, VK_NUMPAD0 + 5},
        {XK_KP_Right, XK_KP_6, VK_RIGHT, VK_NUMPAD0 + 6},
        {XK_KP_End, XK_KP_1, VK_END, VK_NUMPAD0 + 1},
        {XK_KP_Down, XK_KP_2, VK_DOWN, VK_NUMPAD0 + 2},
        {XK_KP_Next, XK_KP_3, VK_NEXT, VK_NUMPAD0 + 3},
        {XK_KP_Insert, XK_KP_0, VK_INSERT, VK_NUMPAD0},
        {XK_KP_Delete, XK_KP_Decimal, VK_DELETE, VK_DECIMAL},
        {XK_KP_Delete, XK_KP_Separator, VK_DELETE, VK_DECIMAL},
        // Keys that NumLock does not touch.
        {XK_KP_Enter, XK_KP_Enter, VK_RETURN, VK_RETURN},
        {XK_KP_Add, XK_KP_Add, VK_ADD, VK_ADD},
        {XK_KP_Divide, XK_KP_Divide, VK_DIVIDE, VK_DIVIDE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(virtualKeyFromKeyLevels(c.unshifted, c.shifted, false), c.numLockOff) << std::hex << c.unshifted;
        EXPECT_EQ(virtualKeyFromKeyLevels(c.unshifted, c.shifted, true), c.numLockOn) << std::hex << c.unshifted;
    }
}

// Every virtual key with a keysym maps back to itself, and the keysym given is
// the ordinary key, not a keypad duplicate.
TEST(VirtualKeys, RoundTripPrefersTheMainKey)
{
    // Covers codes 1 to 0xFF. The counter must be wider than eight bits, or it would wrap to 0 and
    // the loop would not end.
    for (uint16_t vk = 1; vk < 0x100; ++vk) {
        const uint32_t keysym = keysymFromVirtualKey(vk);
        // Codes without a keysym are skipped, so the loop would pass even if all were missing; the
        // exact values below rule that out.
        if (keysym != 0) {
            EXPECT_EQ(virtualKeyFromKeysym(keysym), vk) << "vk 0x" << std::hex << vk;
        }
    }
    // Letters come back as the lowercase keysym, the one on the unshifted level.
    EXPECT_EQ(keysymFromVirtualKey('A'), static_cast<uint32_t>(XK_a));
    EXPECT_EQ(keysymFromVirtualKey('7'), static_cast<uint32_t>(XK_7));
    EXPECT_EQ(keysymFromVirtualKey(VK_F12), static_cast<uint32_t>(XK_F12));
    // The round trip cannot settle this one: KP_Enter also maps to VK_RETURN, so returning it
    // would pass the loop.
    EXPECT_EQ(keysymFromVirtualKey(VK_RETURN), static_cast<uint32_t>(XK_Return));
    EXPECT_EQ(keysymFromVirtualKey(VK_HOME), static_cast<uint32_t>(XK_Home));
    EXPECT_EQ(keysymFromVirtualKey(VK_DELETE), static_cast<uint32_t>(XK_Delete));
    EXPECT_EQ(keysymFromVirtualKey(VK_NUMPAD0 + 7), static_cast<uint32_t>(XK_KP_7));
    EXPECT_EQ(keysymFromVirtualKey(VK_DECIMAL), static_cast<uint32_t>(XK_KP_Decimal));
    // Both Shift keys map to this code, and the left one is given back.
    EXPECT_EQ(keysymFromVirtualKey(VK_SHIFT), static_cast<uint32_t>(XK_Shift_L));
    EXPECT_EQ(keysymFromVirtualKey(0xFF), 0u);
}
