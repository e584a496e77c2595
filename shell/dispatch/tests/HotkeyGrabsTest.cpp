#include "platform/core/MessageRecorder.h"
#include "platform/x11/RootKeyGrabs.h"
#include "settings/HotkeySettings.h"
#include "shell/dispatch/HotkeyGrabs.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace {

using platform::KeyChord;

std::vector<KeyChord> chordsOf(const HotkeySettings& settings)
{
    std::vector<KeyChord> chords;
    for (const HotkeyGrabs::Wanted& wanted : HotkeyGrabs::wantedHotkeys(settings))
        chords.push_back(wanted.chord);
    return chords;
}

// What is grabbed follows the stored slots: their key and held modifiers,
// a chord two slots share once, nothing for a slot that needs Esc held or
// names no key, and nothing at all while the hotkeys sleep.
TEST(HotkeyGrabsTest, GrabsTheChordsTheSlotsName)
{
    HotkeySettings settings;
    const std::vector<KeyChord> defaults = chordsOf(settings);
    ASSERT_EQ(defaults.size(), size_t(kHotkeySlotCount));
    EXPECT_EQ(defaults[kHotkeyScreen], (KeyChord{XK_1, KeyChord::kControl}));
    EXPECT_EQ(defaults[kHotkeyInteractive], (KeyChord{XK_F11, KeyChord::kControl}));

    settings.hotkeys[kHotkeyWindow].shift = 1;
    settings.hotkeys[kHotkeyWindow].alt = 1;
    settings.hotkeys[kHotkeyRegion].esc = 1;
    settings.hotkeys[kHotkeyMenu].keyCell = 500;
    settings.hotkeys[kHotkeyFreehand] = settings.hotkeys[kHotkeyScreen];
    const std::vector<HotkeyGrabs::Wanted> wanted = HotkeyGrabs::wantedHotkeys(settings);
    ASSERT_EQ(wanted.size(), size_t(kHotkeySlotCount - 3));
    EXPECT_EQ(wanted[1].slot, int(kHotkeyWindow));
    EXPECT_EQ(wanted[1].chord, (KeyChord{XK_2, KeyChord::kControl | KeyChord::kShift | KeyChord::kAlt}));
    EXPECT_EQ(wanted[1].keyText, QStringLiteral("Ctrl+Shift+Alt+2"));
    EXPECT_EQ(wanted[2].slot, int(kHotkeyObject));

    settings.hotkeySleep = 1;
    EXPECT_TRUE(chordsOf(settings).empty());
}

// A hotkey another program holds is told once, naming the hotkey and its
// key, however often the grabs are renewed; the hotkeys' changes are
// followed.
TEST(HotkeyGrabsTest, TellsOnceOfAHotkeyAnotherProgramHolds)
{
    platform::RootKeyGrabs other;
    ASSERT_TRUE(other.isOpen()) << "needs the X11 display harness";
    ASSERT_TRUE(other.grab({{XK_1, KeyChord::kControl}}).empty());
    platform::MessageRecorder messages;
    const HotkeySettings saved = g_HotkeySettings;
    g_HotkeySettings = HotkeySettings();

    HotkeyGrabs grabs;
    grabs.update();
    ASSERT_EQ(messages.requests().size(), 1);
    const QString told = messages.requests().first().text;
    EXPECT_TRUE(told.contains(QStringLiteral("Ctrl+1")) && told.contains(QStringLiteral("Screen")))
        << told.toStdString();

    grabs.update();
    g_HotkeySettings.hotkeys[kHotkeyScreen].shift = 1;
    grabs.update();
    const KeyChord changed{XK_1, KeyChord::kControl | KeyChord::kShift};
    EXPECT_EQ(other.grab({{XK_1, KeyChord::kControl}, changed}), std::vector<KeyChord>{changed})
        << "the changed hotkey is grabbed";
    g_HotkeySettings.hotkeys[kHotkeyScreen].shift = 0;
    grabs.update();
    EXPECT_EQ(messages.requests().size(), 1);
    g_HotkeySettings = saved;
}

}  // namespace
