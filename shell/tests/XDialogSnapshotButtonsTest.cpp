#include "capture/SnapshotButtons.h"
#include "common/XEdit.h"
#include "platform/core/MessageRecorder.h"
#include "platform/core/Wire.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ColorButton.h"
#include "settings/DisplayMetrics.h"
#include "settings/SnapshotButtonSettings.h"
#include "shell/XDialogSnapshotButtons.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Notes the settings each rebuild of the strip was made from.
class RebuildRecorder final : public NullSnapshotButtons {
public:
    void Rebuild() override { built.push_back(g_SnapshotButtonSettings); }
    std::vector<SnapshotButtonSettings> built;
};

class XDialogSnapshotButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setUserSettings(platform::SettingsStore::inMemory());
        LoadSnapshotButtonSettings(platform::userSettings(), 36);
        saved = g_DisplayMetrics;
    }
    void TearDown() override
    {
        g_DisplayMetrics = saved;
        g_SnapshotButtonSettings = SnapshotButtonSettings{};
        platform::setUserSettings(platform::SettingsStore::inMemory());
    }

    // Runs the command's dialog, acts on it once it is open, then closes it
    // with the given button.
    void runDialog(const std::function<void(XDialogSnapshotButtons&)>& act, bool ok)
    {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<XDialogSnapshotButtons*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
            ok ? dialog->accept() : dialog->reject();
        });
        EditSnapshotButtons(nullptr);
    }

    int storedInt(const char* value, int fallback) const
    {
        return platform::userSettings().readInt("Snapshot", value, fallback);
    }

    RebuildRecorder strip;
    platform::WireInstallation<SnapshotButtons> installed{g_SnapshotButtons, strip};
    platform::MessageRecorder messages;
    DisplayMetrics saved;
};

// A button unchecked leaves the strip at once; Cancel reads group Snapshot
// again, which was never written, and builds the strip from it.
TEST_F(XDialogSnapshotButtonsTest, UncheckedButtonLeavesTheStripAtOnceAndCancelBringsItBack)
{
    runDialog(
        [&](XDialogSnapshotButtons& dialog) {
            dialog.buttonBox(0)->click();
            ASSERT_EQ(strip.built.size(), 1u);
            EXPECT_EQ(strip.built.back().scrButton, 0);
            EXPECT_EQ(strip.built.back().wndButton, 1);
        },
        false);
    EXPECT_EQ(storedInt("ScrButton", -1), -1) << "Cancel writes nothing";
    EXPECT_EQ(g_SnapshotButtonSettings.scrButton, 1);
    ASSERT_EQ(strip.built.size(), 2u);
    EXPECT_EQ(strip.built.back().scrButton, 1);
    EXPECT_TRUE(g_SnapshotButtonsOn);
}

// 301 is refused with its message; the margin in effect stays, and the edit
// keeps what was typed. A valid margin applies at once.
TEST_F(XDialogSnapshotButtonsTest, MarginAboveThreeHundredIsRefusedAndTheOldOneStays)
{
    XDialogSnapshotButtons dialog;
    dialog.marginEdit()->setText(QStringLiteral("301"));
    EXPECT_EQ(messages.ids(), QList<uint32_t>{3191});
    EXPECT_EQ(messages.requests().value(0).text, QStringLiteral("Display margin over limit."));
    EXPECT_EQ(g_SnapshotButtonSettings.buttonMargin, 2);
    EXPECT_EQ(dialog.marginEdit()->text(), QStringLiteral("301"));
    EXPECT_TRUE(strip.built.empty());

    dialog.marginEdit()->setText(QStringLiteral("-4"));
    EXPECT_EQ(g_SnapshotButtonSettings.buttonMargin, 2);
    dialog.marginEdit()->setText(QStringLiteral("300"));
    EXPECT_EQ(g_SnapshotButtonSettings.buttonMargin, 300);
    ASSERT_EQ(strip.built.size(), 1u);
    EXPECT_EQ(messages.ids().size(), 1);
}

// Reset: the default buttons, margin and colour, and the size the caption
// rule gives (wide title-bar buttons: the second size), applied at once.
TEST_F(XDialogSnapshotButtonsTest, ResetRestoresTheDefaultsWithTheSizeFromTheCaptionRule)
{
    for (const auto& [width, size] : {std::pair{40, 1}, std::pair{19, 0}}) {
        g_DisplayMetrics.captionButtonWidth = width;
        SnapshotButtonSettings& s = g_SnapshotButtonSettings;
        s.scrButton = s.docButton = 0;
        s.freButton = s.actButton = s.showNonStandard = 1;
        s.hideSnapshotButtons = 0;
        s.buttonMargin = 40;
        s.buttonSize = 4;
        s.buttonColor = platform::RGB(200, 0, 0);
        XDialogSnapshotButtons dialog;
        dialog.resetButton()->click();
        ASSERT_FALSE(strip.built.empty());
        const SnapshotButtonSettings& built = strip.built.back();
        EXPECT_EQ(std::vector<int32_t>({built.scrButton, built.wndButton, built.objButton, built.rgnButton,
                                        built.freButton, built.docButton, built.actButton}),
                  std::vector<int32_t>({1, 1, 1, 1, 0, 1, 0}));
        EXPECT_EQ(built.hideSnapshotButtons, 1);
        EXPECT_EQ(built.showNonStandard, 0);
        EXPECT_EQ(built.buttonMargin, 2);
        EXPECT_EQ(built.buttonSize, size) << width;
        EXPECT_EQ(built.buttonColor, 0u);
        EXPECT_EQ(dialog.marginEdit()->text(), QStringLiteral("2"));
        EXPECT_EQ(dialog.sizeList()->currentIndex(), size);
        EXPECT_TRUE(dialog.colorButton()->isAutomatic());
        EXPECT_EQ(storedInt("ButtonMargin", -1), -1) << "Reset writes nothing";
    }
}

// OK stores what changed without a live change: the hide switch.
TEST_F(XDialogSnapshotButtonsTest, OkAfterOnlyChangingHideInCaptureStoresIt)
{
    runDialog(
        [](XDialogSnapshotButtons& dialog) {
            EXPECT_EQ(dialog.sizeList()->count(), 5);
            EXPECT_FALSE(dialog.colorButton()->isHidden());
            dialog.hideBox()->click();
        },
        true);
    EXPECT_EQ(storedInt("HideSnapshotButtons", -1), 0);
    EXPECT_EQ(g_SnapshotButtonSettings.hideSnapshotButtons, 0);
    EXPECT_EQ(storedInt("ScrButton", -1), 1);
}

}  // namespace
