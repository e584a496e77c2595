#pragma once

#include "platform/x11/X11Connection.h"

#include <cstdint>
#include <vector>

namespace platform {

// A key and the modifiers held with it, as X names them: a keysym and a
// mask of ShiftMask, ControlMask and Mod1Mask (Alt).
struct KeyChord {
    static constexpr unsigned kShift = 1u << 0;
    static constexpr unsigned kControl = 1u << 2;
    static constexpr unsigned kAlt = 1u << 3;

    uint32_t keysym = 0;
    unsigned modifiers = 0;

    bool operator==(const KeyChord&) const = default;
};

// Passive grabs of key chords on the root window, so that the program with
// the keyboard focus never receives them. Each chord is grabbed together
// with every combination of Caps Lock, Num Lock and Scroll Lock, which X
// would otherwise count as other modifiers. The grabs live on a connection
// of their own whose key events nobody needs: whoever watches the keyboard
// through RECORD sees the keys whatever grabs them.
class RootKeyGrabs {
public:
    RootKeyGrabs() = default;
    // Releases every grab.
    ~RootKeyGrabs();

    RootKeyGrabs(const RootKeyGrabs&) = delete;
    RootKeyGrabs& operator=(const RootKeyGrabs&) = delete;

    bool isOpen() const { return m_connection.isOpen(); }

    // Holds exactly these chords from now on: the ones no longer asked for
    // are released. Answers the chords another client already holds in at
    // least one lock combination. A chord whose keysym no key of the
    // keyboard produces is neither grabbed nor answered.
    std::vector<KeyChord> grab(const std::vector<KeyChord>& chords);

    // Drops the key events the grabs have delivered, so they do not pile up
    // on the connection.
    void dropEvents();

private:
    struct Grab {
        unsigned keycode;
        unsigned modifiers;
    };
    std::vector<unsigned> lockCombinations();
    void releaseAll();

    X11Connection m_connection;
    std::vector<Grab> m_grabs;
};

}  // namespace platform
