/*
 * Checks loading and saving of the snapshot button settings against in-memory stores, so no user
 * settings are touched. Loading also takes the width of the caption buttons, which decides the
 * button size when the store holds no usable one. In that case the load itself writes to the
 * store.
 */
#include "platform/settings/tests/SettingsTestSupport.h"
#include "settings/SnapshotButtonSettings.h"

#include <gtest/gtest.h>

using platform::SettingsStore;

TEST(SnapshotButtonSettings, AnEmptyStoreGivesEveryDefaultUnderItsStoredName)
{
    auto store = SettingsStore::inMemory();
    // Starts from the opposite value, so the check below proves that the load sets it.
    g_SnapshotButtonsOn = false;
    LoadSnapshotButtonSettings(*store, 36);
    EXPECT_TRUE(g_SnapshotButtonsOn);
    // Saves into a second store, so the dump holds only what save wrote and nothing left by the
    // load.
    auto saved = SettingsStore::inMemory();
    g_SnapshotButtonSettings.save(*saved);
    const std::map<std::string, std::string> golden{
        {"Snapshot/ScrButton", "1"},    {"Snapshot/WndButton", "1"},           {"Snapshot/RgnButton", "1"},
        {"Snapshot/FreButton", "0"},    {"Snapshot/DocButton", "1"},           {"Snapshot/ActButton", "0"},
        {"Snapshot/ObjButton", "1"},    {"Snapshot/HideSnapshotButtons", "1"}, {"Snapshot/ShowNonStandard", "0"},
        {"Snapshot/ButtonMargin", "2"}, {"Snapshot/ButtonColor", "0"},         {"Snapshot/ButtonSize", "0"},
    };
    EXPECT_EQ(settings_test::dump(*saved), golden);
}

TEST(SnapshotButtonSettings, ASizeNeverChosenFollowsTheCaptionButtonsAndIsWrittenAtOnce)
{
    struct Row {
        int32_t stored;  // -1: missing
        int32_t captionButtonWidth;
        int32_t expected;
        bool written;
    };
    // A width of 37 gives size 1 and 36 gives size 0. A stored 99 is treated like a missing size,
    // while 0, 3 and 7 are kept whatever the width.
    const Row rows[] = {
        {-1, 37, 1, true}, {-1, 36, 0, true}, {99, 60, 1, true},
        {3, 60, 3, false}, {7, 20, 7, false}, {0, 60, 0, false},
    };
    for (const Row& r : rows) {
        auto store = SettingsStore::inMemory();
        if (r.stored >= 0)
            store->writeInt("Snapshot", "ButtonSize", r.stored);
        SnapshotButtonSettings s;
        s.load(*store, r.captionButtonWidth);
        EXPECT_EQ(s.buttonSize, r.expected) << r.stored << " " << r.captionButtonWidth;
        const int32_t onStore = store->readInt("Snapshot", "ButtonSize", -1);
        EXPECT_EQ(onStore, r.written ? r.expected : r.stored) << r.stored;
        // At most the size itself may be there, so the load must not write other defaults.
        EXPECT_EQ(store->valueNames("Snapshot").size(), (r.written || r.stored >= 0) ? 1 : 0);
    }
}

TEST(SnapshotButtonSettings, TheMarginIsKeptWithinItsRange)
{
    auto store = SettingsStore::inMemory();
    store->writeInt("Snapshot", "ButtonMargin", 301);
    SnapshotButtonSettings s;
    s.load(*store, 30);
    EXPECT_EQ(s.buttonMargin, 300);
    // Reuses the store and the object, so the second load must replace the 300 from the first.
    store->writeInt("Snapshot", "ButtonMargin", -1);
    s.load(*store, 30);
    EXPECT_EQ(s.buttonMargin, 0);
}
