/*
 * Holds global hotkeys as passive key grabs on the root window. The server matches modifiers
 * exactly, so grab takes each chord once for every combination of lock keys, or a hotkey would
 * stop working with Caps Lock on. Every attempt is noted in m_grabs, from which releaseAll undoes
 * them. A new call to grab replaces the whole earlier set.
 */
#include "platform/x11/RootKeyGrabs.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace platform {
namespace {

// The modifier bit a key is mapped to (Num Lock and Scroll Lock have no
// fixed one); 0 when the key is no modifier on this display.
unsigned modifierMaskOf(Display* display, KeySym keysym)
{
    const KeyCode keycode = XKeysymToKeycode(display, keysym);
    if (keycode == 0)
        return 0;
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map)
        return 0;
    unsigned mask = 0;
    for (int modifier = 0; modifier < 8 && mask == 0; ++modifier) {
        for (int k = 0; k < map->max_keypermod; ++k) {
            // The map has eight rows of max_keypermod keycodes. With four to a row, a key found at
            // entries 16 to 19 belongs to modifier 4, which gives mask 0x10.
            if (map->modifiermap[modifier * map->max_keypermod + k] == keycode) {
                mask = 1u << modifier;
                break;
            }
        }
    }
    XFreeModifiermap(map);
    return mask;
}

}  // namespace

RootKeyGrabs::~RootKeyGrabs()
{
    releaseAll();
    // Waits until the server has handled the ungrabs, so the keys are free for others once the
    // object is gone.
    if (Display* display = m_connection.display())
        XSync(display, False);
}

std::vector<unsigned> RootKeyGrabs::lockCombinations()
{
    Display* display = m_connection.display();
    const unsigned locks[] = {LockMask, modifierMaskOf(display, XK_Num_Lock), modifierMaskOf(display, XK_Scroll_Lock)};
    std::vector<unsigned> combinations{0};
    for (unsigned lock : locks) {
        if (lock == 0)
            continue;
        // The count is taken before the list grows. Each lock doubles the list: {0} with masks 2
        // and 0x10 becomes {0, 2}, then {0, 2, 0x10, 0x12}.
        const size_t count = combinations.size();
        for (size_t i = 0; i < count; ++i)
            combinations.push_back(combinations[i] | lock);
    }
    return combinations;
}

void RootKeyGrabs::releaseAll()
{
    Display* display = m_connection.display();
    if (!display)
        return;
    for (const Grab& grab : m_grabs)
        XUngrabKey(display, int(grab.keycode), grab.modifiers, m_connection.root());
    m_grabs.clear();
}

std::vector<KeyChord> RootKeyGrabs::grab(const std::vector<KeyChord>& chords)
{
    std::vector<KeyChord> heldElsewhere;
    Display* display = m_connection.display();
    if (!display)
        return heldElsewhere;
    releaseAll();
    const std::vector<unsigned> locks = lockCombinations();
    for (const KeyChord& chord : chords) {
        const KeyCode keycode = XKeysymToKeycode(display, chord.keysym);
        // No key on this keyboard gives the symbol; the chord is skipped and not reported as held
        // elsewhere.
        if (keycode == 0)
            continue;
        // Checked chord by chord, so that an error can be pinned to the chord that caused it.
        m_connection.beginChecked();
        for (unsigned lock : locks) {
            XGrabKey(display, keycode, chord.modifiers | lock, m_connection.root(), False, GrabModeAsync,
                     GrabModeAsync);
            // Noted before the outcome is known; ungrabbing a combination this client does not
            // hold has no effect.
            m_grabs.push_back({keycode, chord.modifiers | lock});
        }
        // A combination another client holds fails with BadAccess; the
        // others are ours and stay grabbed.
        if (!m_connection.syncWithoutErrors())
            heldElsewhere.push_back(chord);
    }
    return heldElsewhere;
}

void RootKeyGrabs::dropEvents()
{
    Display* display = m_connection.display();
    if (!display)
        return;
    XEvent event;
    // Discards events of every kind queued on this connection, not just key presses. XNextEvent
    // would block on an empty queue, hence the test first.
    while (XPending(display) > 0)
        XNextEvent(display, &event);
}

}  // namespace platform
