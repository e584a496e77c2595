#pragma once

#include "platform/x11/RootKeyGrabs.h"

#include <QString>

#include <set>
#include <utility>
#include <vector>

struct HotkeySettings;

// Keeps the capture hotkeys of g_HotkeySettings grabbed on the root window,
// so that the program with the focus does not also take them (on X a
// Ctrl+digit types the digit). The hooks still see every hotkey and start
// the capture; the grab only keeps the key from the focused program. A
// hotkey that needs Esc held cannot be grabbed (Esc is no X modifier) and
// reaches the focused program as before.
class HotkeyGrabs {
public:
    // A configured hotkey as X sees it, with the slot it belongs to.
    struct Wanted {
        int slot;
        platform::KeyChord chord;
        QString keyText;  // "Ctrl+Shift+1", as the hotkey editor names it
    };
    // The hotkeys the settings ask to grab: none while they sleep; a chord
    // two slots share, once.
    static std::vector<Wanted> wantedHotkeys(const HotkeySettings& settings);

    // Grabs the configured hotkeys when they differ from the grabbed ones,
    // and drops the grabbed key events. A hotkey another program already
    // holds is reported once per run; the hooks still see it, so it
    // captures unless that program swallows it.
    void update();

private:
    void report(const Wanted& hotkey);

    platform::RootKeyGrabs m_grabs;
    std::vector<platform::KeyChord> m_grabbed;
    bool m_grabbedOnce = false;
    std::set<std::pair<uint32_t, unsigned>> m_reported;
};
