#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

struct _XDisplay;

namespace hooks {

class ReportPoster;

// The keyboard and mouse hooks: turn the key and button events that the
// recording context sees (in every program, grabs or not) into reports.
// Nothing of what was typed is kept beyond the Escape keys held down.
class InputHooks {
public:
    InputHooks(_XDisplay* display, ReportPoster& poster);

    // Reloads the key and modifier maps after the keyboard mapping changed.
    void refreshKeyboardMapping();

    void keyPress(unsigned keycode);
    // `state` is the modifier and button mask just before the release.
    void keyRelease(unsigned keycode, unsigned state);
    // Root-window coordinates of the pointer at the press.
    void buttonPress(unsigned button, int rootX, int rootY);
    void buttonRelease(unsigned button);

private:
    uint32_t virtualKey(unsigned keycode, unsigned state) const;
    unsigned long keysymAt(unsigned keycode, int level) const;
    bool isEscape(unsigned keycode) const;
    uint32_t currentCursorSerial() const;

    _XDisplay* m_display;
    ReportPoster& m_poster;
    bool m_hasXFixes = false;
    int m_minKeycode = 0;
    int m_keysymsPerKeycode = 0;
    std::vector<unsigned long> m_keysyms;
    unsigned m_altMask = 0;
    unsigned m_numLockMask = 0;
    std::bitset<256> m_escapeDown;
};

}  // namespace hooks
