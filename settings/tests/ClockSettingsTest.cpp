/*
 * Checks the clock stamp's settings against in-memory stores: defaults and stored names, ranges,
 * wrong types, and a save and reload. The first test goes through the free functions and the
 * global record they share, while the others use records of their own. Time and Date are the
 * exception to the round trip: they are written, but a load clears them.
 */
#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsTestSupport.h"
#include "settings/ClockSettings.h"

#include <gtest/gtest.h>

using platform::SettingsStore;
using settings_test::dump;

TEST(ClockSettings, AnEmptyStoreGivesEveryDefaultUnderItsStoredName)
{
    auto empty = SettingsStore::inMemory();
    LoadClockSettings(*empty);
    // Saving into a second store shows that the names come from the save, not from anything the
    // load left behind.
    auto saved = SettingsStore::inMemory();
    SaveClockSettings(*saved);
    const std::map<std::string, std::string> golden{
        {"Clock/ClockOrder", "1"}, {"Clock/Time", "0"},         {"Clock/Date", "0"},      {"Clock/Ampm", "1"},
        {"Clock/Century", "0"},    {"Clock/Hour", "0"},         {"Clock/MDY", "0"},       {"Clock/Month", "0"},
        {"Clock/Second", "1"},     {"Clock/Separator", "0"},    {"Clock/UpperCase", "1"}, {"Clock/Wday", "0"},
        {"Clock/Abbrev", "0"},     {"Clock/Color", "16777215"}, {"Clock/HideClock", "1"}, {"Clock/OnDialogBox", "0"},
    };
    EXPECT_EQ(dump(*saved), golden);
}

// Both the store and the record start with 1, so the zeros can come neither from reading the store
// nor from leaving the members alone.
TEST(ClockSettings, TheStampIsOffAfterEveryStartButItsStateIsWritten)
{
    auto store = SettingsStore::inMemory();
    store->writeInt("Clock", "Time", 1);
    store->writeInt("Clock", "Date", 1);
    ClockSettings c;
    c.time = c.date = 1;
    c.load(*store);
    EXPECT_EQ(c.time, 0);
    EXPECT_EQ(c.date, 0);
    c.time = 1;
    c.save(*store);
    EXPECT_EQ(store->readInt("Clock", "Time", 0), 1);
    // The fallback is 1, so a 0 here was really written, over the 1 stored at the start.
    EXPECT_EQ(store->readInt("Clock", "Date", 1), 0);
}

TEST(ClockSettings, SaveAndReloadChangeNothing)
{
    auto store = SettingsStore::inMemory();
    // Time and date are not set here: the load clears them, so a 1 in either would make the second
    // dump differ.
    ClockSettings c{.clockOrder = 0,
                    .ampm = 0,
                    .century = 1,
                    .hour = 1,
                    .mdy = 2,
                    .month = 1,
                    .second = 0,
                    .separator = 3,
                    .upperCase = 0,
                    .wday = 1,
                    .abbrev = 1,
                    .color = 0x123456,
                    .hideClock = 0,
                    .onDialogBox = 1};
    c.save(*store);
    const auto first = dump(*store);
    ClockSettings again;
    again.load(*store);
    again.save(*store);
    EXPECT_EQ(dump(*store), first);
    EXPECT_EQ(again.color, 0x123456u);
    EXPECT_EQ(again.separator, 3);
}

TEST(ClockSettings, StoredValuesAreBroughtIntoTheirRangesAndWrongTypesReadAsDefaults)
{
    struct Row {
        const char* name;
        int32_t stored;
        int32_t ClockSettings::*field;
        int32_t expected;
    };
    // ClockOrder -1 gives 0, so it is limited to its range and not read as "any non-zero is 1";
    // Hour 24 stops at 1.
    const Row rows[] = {
        {"MDY", 3, &ClockSettings::mdy, 2},
        {"MDY", -1, &ClockSettings::mdy, 0},
        {"Separator", 4, &ClockSettings::separator, 3},
        {"Separator", 3, &ClockSettings::separator, 3},
        {"Separator", -7, &ClockSettings::separator, 0},
        {"Hour", 24, &ClockSettings::hour, 1},
        {"ClockOrder", -1, &ClockSettings::clockOrder, 0},
    };
    for (const Row& r : rows) {
        auto store = SettingsStore::inMemory();
        store->writeInt("Clock", r.name, r.stored);
        ClockSettings c;
        c.load(*store);
        EXPECT_EQ(c.*r.field, r.expected) << r.name << " " << r.stored;
    }
    auto store = SettingsStore::inMemory();
    store->writeString("Clock", "Color", "white");
    store->writeBinary("Clock", "MDY", QByteArray("\x02", 1));
    ClockSettings c;
    // Set away from the defaults first, so the checks fail if the load merely skips a value of the
    // wrong type.
    c.color = 0;
    c.mdy = 1;
    c.load(*store);
    EXPECT_EQ(c.color, 0xFFFFFFu);
    EXPECT_EQ(c.mdy, 0);
}
