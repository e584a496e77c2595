/*
 * Runs the explorer settings command without a user and checks when it refills the tree and writes
 * the store. run() passes a callback in place of the shown dialog: it notes the visible drive
 * boxes, applies the test's edit and returns whether OK was chosen. A second callback counts
 * refills. The value names noted after the first load are the baseline for seeing whether anything
 * was saved.
 */
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "settings/ExplorerSettings.h"
#include "settings/FileDialogState.h"
#include "shell/explorer/ExplorerSettingsCommand.h"
#include "shell/explorer/XDialogQuorvaneExplorer.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace {

const QString kGroup = QStringLiteral("Explorer");

class ExplorerSettingsCommand : public ::testing::Test {
protected:
    ExplorerSettingsCommand()
    {
        m_store->writeInt(kGroup, "FirstLoad", 0);
        m_settings.load(*m_store, {{"/", true}, {"/media/u/STICK", false}});
        // Taken after the load, so that values present by then do not count as written by the
        // command.
        m_written = m_store->valueNames(kGroup);
    }

    // Runs the command with the dialog changed by edit and closed with OK
    // (or Cancel).
    void run(const std::function<void(XDialogQuorvaneExplorer&)>& edit, bool ok)
    {
        OnExplorerSettings(
            m_settings, m_formats, *m_store,
            [&](XDialogQuorvaneExplorer& dialog) {
                m_captions.clear();
                for (int i = 0; i < ExplorerSettings::kDriveCount; ++i) {
                    // isHidden() is true only for a box hidden on purpose; isVisible() would also
                    // be false for boxes in a dialog that is not on screen.
                    if (!dialog.driveBox(i)->isHidden())
                        m_captions.append(dialog.driveBox(i)->text());
                }
                edit(dialog);
                return ok;
            },
            [this] { ++m_refills; });
    }

    platform::MessageRecorder m_messages;
    std::unique_ptr<platform::SettingsStore> m_store = platform::SettingsStore::inMemory();
    ExplorerSettings m_settings;
    FileDialogState m_formats;
    QStringList m_written;
    QStringList m_captions;
    int m_refills = 0;
};

TEST_F(ExplorerSettingsCommand, OkWithoutAChangeNeitherRefillsNorWrites)
{
    run([](XDialogQuorvaneExplorer&) {}, true);
    EXPECT_EQ(m_refills, 0);
    EXPECT_EQ(m_store->valueNames(kGroup), m_written);
    EXPECT_EQ(m_captions, (QStringList{"/", "/media/u/STICK"})) << "box k is drive record k";
}

TEST_F(ExplorerSettingsCommand, OneChangedFormatRefillsOnceAndSavesTheGroup)
{
    run([](XDialogQuorvaneExplorer& dialog) { dialog.formatBox(8)->setChecked(false); }, true);
    EXPECT_EQ(m_refills, 1);
    EXPECT_EQ(m_formats.treeViewFormats()[8], 0);
    // Only a format changed, yet the drive values are in the store too: the group is saved as a
    // whole.
    EXPECT_TRUE(m_store->hasValue(kGroup, "Drive00"));
    EXPECT_EQ(m_store->readString(kGroup, "DrivePath01"), "/media/u/STICK");
}

TEST_F(ExplorerSettingsCommand, CancelChangesNothing)
{
    const int32_t shown = m_settings.drives[1].shown;
    run(
        [shown](XDialogQuorvaneExplorer& dialog) {
            dialog.formatBox(8)->setChecked(false);
            // Checks the box if the drive is off and clears it if it is on, so the edit is a real
            // change whatever the load chose.
            dialog.driveBox(1)->setChecked(shown == 0);
        },
        false);
    EXPECT_EQ(m_refills, 0);
    // Both kinds of edit must be dropped: the format stays on and the drive keeps the value noted
    // before the dialog.
    EXPECT_EQ(m_formats.treeViewFormats()[8], 1);
    EXPECT_EQ(m_settings.drives[1].shown, shown);
    EXPECT_EQ(m_store->valueNames(kGroup), m_written);
}

}  // namespace
