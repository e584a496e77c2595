/*
 * Turns the hotkey settings into key chords, grabs them, and warns the user about chords that
 * could not be had. An update builds the wanted list, compares its chords with those of the last
 * grab, and grabs only after a change. Chords handed back by the grab are matched to their slots
 * again to word the warning.
 */
#include "shell/dispatch/HotkeyGrabs.h"

#include "platform/core/MessageService.h"
#include "platform/core/VirtualKeys.h"
#include "settings/HotkeySettings.h"
#include "settings/KeyCellTable.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

// What each hotkey slot captures, in slot order.
const std::array<const char*, kHotkeySlotCount> kSlotTexts{
    QT_TRANSLATE_NOOP("HotkeyGrabs", "Screen"),      QT_TRANSLATE_NOOP("HotkeyGrabs", "Window"),
    QT_TRANSLATE_NOOP("HotkeyGrabs", "Region"),      QT_TRANSLATE_NOOP("HotkeyGrabs", "Menu"),
    QT_TRANSLATE_NOOP("HotkeyGrabs", "Freehand"),    QT_TRANSLATE_NOOP("HotkeyGrabs", "Object"),
    QT_TRANSLATE_NOOP("HotkeyGrabs", "Pointer"),     QT_TRANSLATE_NOOP("HotkeyGrabs", "Scrolling Document"),
    QT_TRANSLATE_NOOP("HotkeyGrabs", "Interactive"), QT_TRANSLATE_NOOP("HotkeyGrabs", "Session"),
};

QString translated(const char* text)
{
    // The context must stay the same as in the slot table's translation marks, or the lookup finds
    // no entry and gives the English text.
    return QCoreApplication::translate("HotkeyGrabs", text);
}

std::vector<platform::KeyChord> chordsOf(const std::vector<HotkeyGrabs::Wanted>& hotkeys)
{
    std::vector<platform::KeyChord> chords;
    for (const HotkeyGrabs::Wanted& hotkey : hotkeys)
        chords.push_back(hotkey.chord);
    return chords;
}

}  // namespace

std::vector<HotkeyGrabs::Wanted> HotkeyGrabs::wantedHotkeys(const HotkeySettings& settings)
{
    std::vector<Wanted> wanted;
    if (settings.hotkeySleep)
        return wanted;
    for (int slot = 0; slot < kHotkeySlotCount; ++slot) {
        const HotkeySlot& hotkey = settings.hotkeys[size_t(slot)];
        const KeyCell* cell = FindKeyCell(hotkey.keyCell);
        // A slot is skipped when its key is unknown, is itself a modifier, or needs Esc held.
        if (!cell || cell->modifier || hotkey.esc)
            continue;
        const uint32_t keysym = platform::keysymFromVirtualKey(cell->virtualKey);
        if (keysym == 0)
            continue;
        platform::KeyChord chord{keysym, 0};
        QString keyText;
        if (hotkey.ctrl) {
            chord.modifiers |= platform::KeyChord::kControl;
            keyText += QStringLiteral("Ctrl+");
        }
        if (hotkey.shift) {
            chord.modifiers |= platform::KeyChord::kShift;
            keyText += QStringLiteral("Shift+");
        }
        if (hotkey.alt) {
            chord.modifiers |= platform::KeyChord::kAlt;
            keyText += QStringLiteral("Alt+");
        }
        keyText += QString::fromLatin1(cell->label);
        // The first slot with a chord keeps it, so a warning about a shared chord names the lowest
        // slot.
        const bool known =
            std::any_of(wanted.begin(), wanted.end(), [&chord](const Wanted& w) { return w.chord == chord; });
        if (!known)
            wanted.push_back({slot, chord, keyText});
    }
    return wanted;
}

void HotkeyGrabs::update()
{
    m_grabs.dropEvents();
    const std::vector<Wanted> wanted = wantedHotkeys(g_HotkeySettings);
    const std::vector<platform::KeyChord> chords = chordsOf(wanted);
    // An empty list equals the initial m_grabbed, so the flag makes sure that the first update
    // still reaches grab().
    if (m_grabbedOnce && chords == m_grabbed)
        return;
    m_grabbedOnce = true;
    // Holds the chords asked for, including those that fail, so a failed grab is not tried again
    // until the wanted chords change.
    m_grabbed = chords;
    for (const platform::KeyChord& held : m_grabs.grab(chords)) {
        const auto hotkey =
            std::find_if(wanted.begin(), wanted.end(), [&held](const Wanted& w) { return w.chord == held; });
        if (hotkey != wanted.end())
            report(*hotkey);
    }
}

void HotkeyGrabs::report(const Wanted& hotkey)
{
    // Keyed by chord, not by slot: moving a chord to another slot gives no second warning.
    if (!m_reported.insert({hotkey.chord.keysym, hotkey.chord.modifiers}).second)
        return;
    platform::messageBox(
        QCoreApplication::translate("HotkeyGrabs",
                                    "Another program already holds %1, the hotkey of the %2 capture. Quorvane "
                                    "still captures with it, but that program receives the key as well and may "
                                    "keep it from Quorvane.")
            .arg(hotkey.keyText, translated(kSlotTexts[size_t(hotkey.slot)])),
        platform::MB_OK | platform::MB_ICONWARNING);
}
