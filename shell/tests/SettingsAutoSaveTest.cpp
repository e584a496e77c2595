/*
 * Reports five changes 100 ms apart to an auto-save with a delay of 1500 ms and counts how often
 * the save callback runs.
 */
#include "shell/SettingsAutoSave.h"

#include <QTest>
#include <gtest/gtest.h>

// A burst of changes is written once, after it ends.
TEST(SettingsAutoSave, ABurstOfChangesIsSavedOnceAfterItEnds)
{
    int saves = 0;
    SettingsAutoSave autoSave([&saves] { ++saves; }, 1500);
    for (int i = 0; i < 5; ++i) {
        autoSave.Changed();
        QTest::qWait(100);
    }
    EXPECT_EQ(saves, 0) << "each change restarts the delay";
    EXPECT_TRUE(QTest::qWaitFor([&saves] { return saves == 1; }, 5000));
    // Waits on, so that a second save for the same burst would be noticed.
    QTest::qWait(500);
    EXPECT_EQ(saves, 1);

    autoSave.Changed();
    EXPECT_TRUE(QTest::qWaitFor([&saves] { return saves == 2; }, 5000)) << "a later change is saved again";
}
