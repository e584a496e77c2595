/*
 * Tests the notification page without a sheet around it: clicks on the group buttons make the
 * choices, and the test buttons play them. Sounds are caught by a player installed in place of the
 * current one, effects by a callback given to the page's constructor. The OK test calls
 * OnKillActive and WriteBack itself, in the order a sheet uses. The module folder, the player and
 * the display metrics are process-wide, so the tests that change them put them back at their end.
 */
#include "capture/CaptureState.h"
#include "capture/ShutterSound.h"
#include "capture/options/XPropertyPageNotify.h"
#include "platform/core/MessageRecorder.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Notes the paths it is asked to play. Ownership of the player passes to SetShutterSoundPlayer, so
// the list belongs to the test and is held by reference; it must live for as long as the player is
// installed.
class SoundRecorder final : public ShutterSoundPlayer {
public:
    explicit SoundRecorder(QStringList& played) : m_played(played) {}
    void play(const QString& path) override { m_played.append(path); }

private:
    QStringList& m_played;
};

TEST(NotifyPage, EachTestButtonIsOnlyOfferedForAChoiceAboveNone)
{
    CaptureSettings record;
    XPropertyPageNotify page(record);
    for (QButtonGroup* group : {page.soundGroup(), page.effectGroup()}) {
        QPushButton* test = group == page.soundGroup() ? page.testSoundButton() : page.testEffectButton();
        // The order passes through 0 twice, after 3 and after 4, so the button has to go off again
        // and come back on, not just follow the first click.
        for (const int value : {3, 0, 1, 4, 0, 2}) {
            group->button(value)->click();
            EXPECT_EQ(test->isEnabled(), value > 0) << value;
        }
    }
    // With 0 already in the record the buttons must be off from the start, before a click could
    // update them.
    CaptureSettings silent;
    silent.soundEffect = 0;
    silent.visualEffect = 0;
    XPropertyPageNotify opened(silent);
    EXPECT_FALSE(opened.testSoundButton()->isEnabled());
    EXPECT_FALSE(opened.testEffectButton()->isEnabled());
}

TEST(NotifyPage, TheSoundTestPlaysTheChosenShutterSound)
{
    QTemporaryDir folder;
    // The tool fills the sounds folder. A tool that cannot be started gives -2 rather than 0, so
    // the test ends here before it has changed a global.
    ASSERT_EQ(QProcess::execute(QStringLiteral(QV_SOUND_MAKER), {folder.filePath(QStringLiteral("sounds"))}), 0);
    // The sound paths are built below the module folder, so choice 3 becomes sounds/camera2.WAV in
    // the temporary folder.
    const QString savedFolder = std::exchange(g_szModuleFolder, folder.path());
    QStringList played;
    auto previous = SetShutterSoundPlayer(std::make_unique<SoundRecorder>(played));
    CaptureSettings record;
    XPropertyPageNotify page(record);
    page.soundGroup()->button(3)->click();
    page.testSoundButton()->click();
    EXPECT_EQ(played, QStringList{folder.filePath(QStringLiteral("sounds/camera2.WAV"))});

    // A sound that cannot be played is not played, and the test says why.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("sounds/CAMERA.WAV"))));
    // Without this the path from the first click would still be listed and the check for an empty
    // list would fail.
    played.clear();
    platform::MessageRecorder messages;
    page.soundGroup()->button(1)->click();
    page.testSoundButton()->click();
    EXPECT_TRUE(played.isEmpty());
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.requests()[0].text.contains(QStringLiteral("CAMERA.WAV")));
    SetShutterSoundPlayer(std::move(previous));
    g_szModuleFolder = savedFolder;
}

// The effect plays where a Screen Capture takes its picture: the whole
// screen, or the stored area when the Screen Capture does not take the
// whole screen.
TEST(NotifyPage, TheEffectTestPlaysTheChosenEffectOverTheScreenCapturesArea)
{
    const DisplayMetrics saved = g_DisplayMetrics;
    g_DisplayMetrics.virtualScreen = {0, 0, 3200, 1080};
    // The area differs from the whole screen set above, so a page that ignored autoScreen would
    // fail one of the two rounds.
    const platform::Rect area{10, 20, 300, 400};
    for (const int autoScreen : {1, 0}) {
        CaptureSettings record;
        record.autoScreen = autoScreen;
        record.screenArea = area;
        std::vector<std::pair<int, platform::Rect>> shown;
        // g_rcCapture is read inside the callback because what counts is the area in force while
        // the effect runs, not what is left there afterwards.
        XPropertyPageNotify page(record, [&](int effect) { shown.emplace_back(effect, g_rcCapture); });
        page.effectGroup()->button(3)->click();
        page.testEffectButton()->click();
        const platform::Rect expected = autoScreen ? g_DisplayMetrics.virtualScreen : area;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].first, 3);
        EXPECT_EQ(shown[0].second, expected) << autoScreen;
        // Trying an effect changes no setting.
        EXPECT_EQ(record.visualEffect, CaptureSettings().visualEffect);
    }
    g_DisplayMetrics = saved;
}

TEST(NotifyPage, OkTakesTheChosenSoundAndEffect)
{
    CaptureSettings record;
    XPropertyPageNotify page(record);
    page.soundGroup()->button(4)->click();
    // Choosing 0 shows that no effect is stored as a choice like the others and does not leave the
    // old value in place.
    page.effectGroup()->button(0)->click();
    ASSERT_TRUE(page.OnKillActive());
    page.WriteBack();
    EXPECT_EQ(record.soundEffect, 4);
    EXPECT_EQ(record.visualEffect, 0);
}

}  // namespace
