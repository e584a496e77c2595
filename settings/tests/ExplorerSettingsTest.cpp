/*
 * Checks how ExplorerSettings fills its drive records from the mounted volumes and a settings
 * store, and what it writes back. Each test builds its own in-memory store, seeds the Explorer
 * group where stored values matter, calls load and compares the records by position. The volume
 * list sets the roots and the drive count; the shown and state flags come from the group, matched
 * by mount point where one is stored and by record index otherwise. Saving has two halves, save
 * and saveExpandStates, and a full round trip needs both.
 */
#include "platform/settings/SettingsStore.h"
#include "settings/ExplorerSettings.h"

#include <gtest/gtest.h>

namespace {

const QString kGroup = QStringLiteral("Explorer");

// Lets a test write its mounts inline. The bool in each pair says whether the volume is fixed.
std::vector<platform::BrowsableVolume> volumes(std::initializer_list<platform::BrowsableVolume> list)
{
    return list;
}

TEST(ExplorerSettings, FirstLoadShowsOnlyFixedVolumesAndWritesTheGroup)
{
    auto store = platform::SettingsStore::inMemory();
    ExplorerSettings settings;
    // The store has no FirstLoad value, so the shown flags are derived from the volumes: the two
    // fixed ones get 1 and the removable STICK gets 0.
    settings.load(*store, volumes({{"/", true}, {"/data", true}, {"/media/u/STICK", false}}));

    EXPECT_EQ(settings.driveCount, 3);
    EXPECT_EQ(settings.drives[1].root, "/data");
    // Record 3 has no volume behind it and is hidden, just like the removable volume in record 2.
    const int expectedShown[] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(settings.drives[size_t(i)].shown, expectedShown[i]) << "record " << i;
        EXPECT_EQ(settings.drives[size_t(i)].state, 0) << "record " << i;
    }
    EXPECT_TRUE(settings.isFixedDrive(1));
    EXPECT_FALSE(settings.isFixedDrive(2));
    // The records run from 0 to 25, so 26 is the first index past them and has to answer false.
    EXPECT_FALSE(settings.isFixedDrive(26));

    // The load itself ends the first run. The fallback of 1 would come back if FirstLoad had not
    // been written, and the fallbacks of -1 below show in the same way that the flags were stored,
    // down to the unused record 25.
    EXPECT_EQ(store->readInt(kGroup, "FirstLoad", 1), 0);
    EXPECT_EQ(store->readInt(kGroup, "Drive00", -1), 1);
    EXPECT_EQ(store->readInt(kGroup, "Drive02", -1), 0);
    EXPECT_EQ(store->readInt(kGroup, "Drive25", -1), 0);
    EXPECT_EQ(store->readInt(kGroup, "ShowDownloads", -1), 0);
    EXPECT_EQ(store->readInt(kGroup, "ShowPictures", -1), 1);
    EXPECT_FALSE(store->hasValue(kGroup, "State00")) << "states belong to the explorer";
}

TEST(ExplorerSettings, LaterLoadsReadTheFlagsByRecordIndex)
{
    auto store = platform::SettingsStore::inMemory();
    // With FirstLoad at 0 the flags are read from the group instead of being derived. No DrivePath
    // value is stored here, so the record index is all that links a flag to a volume.
    store->writeInt(kGroup, "FirstLoad", 0);
    store->writeInt(kGroup, "Drive01", 0);
    store->writeInt(kGroup, "State01", 0);
    store->writeInt(kGroup, "Drive03", 7);
    store->writeInt(kGroup, "ShowDownloads", 5);
    store->writeBinary(kGroup, "ShowDesktop", QByteArray("\x01", 1));

    // A volume mounted since the last run moves the later ones up a record;
    // the stored flags stay with the record numbers.
    ExplorerSettings settings;
    settings.load(*store, volumes({{"/", true}, {"/backup", true}, {"/data", true}}));
    EXPECT_EQ(settings.drives[1].root, "/backup");
    EXPECT_EQ(settings.drives[1].shown, 0);
    EXPECT_EQ(settings.drives[1].state, 0);
    EXPECT_EQ(settings.drives[2].shown, 1) << "missing values read as shown";
    // State02 is missing as well. On a later load that reads as expanded, whereas the first load
    // starts the states at 0.
    EXPECT_EQ(settings.drives[2].state, ExplorerSettings::kExpanded);
    // Only three volumes are mounted, yet record 3 still takes its stored flag, 7 limited to 1.
    EXPECT_EQ(settings.drives[3].shown, 1) << "out of range is brought to the nearer bound";
    EXPECT_EQ(settings.showDownloads, 1);
    EXPECT_EQ(settings.showDesktop, 1) << "a value of the wrong type reads as the default";
}

TEST(ExplorerSettings, MoreVolumesThanRecordsKeepTheFirst26)
{
    std::vector<platform::BrowsableVolume> many;
    // The names run from /mnt/v00 to /mnt/v29. Padding to two digits keeps text order equal to
    // number order, so record 25 is v25 whether or not the list gets sorted.
    for (int i = 0; i < 30; ++i)
        many.push_back({QStringLiteral("/mnt/v%1").arg(i, 2, 10, QLatin1Char('0')), true});
    auto store = platform::SettingsStore::inMemory();
    ExplorerSettings settings;
    settings.load(*store, many);
    EXPECT_EQ(settings.driveCount, ExplorerSettings::kDriveCount);
    EXPECT_EQ(settings.drives[25].root, "/mnt/v25");
}

// A stored group as one run of the program left it: per record its mount
// point (empty: the group predates them), shown flag and state.
struct StoredDrive {
    QString path;
    int shown;
    int state;
};

// One scenario: the records an earlier run stored, the volumes mounted now, and the pair each
// current record should hold after the load.
struct DriveFlagsCase {
    const char* name;
    std::vector<StoredDrive> stored;
    std::vector<platform::BrowsableVolume> now;
    std::vector<std::pair<int, int>> expected;  // shown, state per record
};

// Mounts come and go and sort by path: a flag that stayed with its index
// would pass to a neighbouring volume.
TEST(ExplorerSettings, DriveFlagsFollowTheirMountPoints)
{
    // In the case with a volume added in front, /data moves from record 1 to record 2 and takes
    // its shown flag of 0 along, while the new /backup in record 1 starts at shown 1, state 0. A
    // new removable volume starts at shown 0.
    const std::vector<DriveFlagsCase> cases{
        {"old group, by index only",
         {{"", 1, 32}, {"", 0, 0}, {"", 1, 0}},
         {{"/", true}, {"/data", true}, {"/media/u/STICK", false}},
         {{1, 32}, {0, 0}, {1, 0}}},
        {"same volumes", {{"/", 1, 32}, {"/data", 0, 0}}, {{"/", true}, {"/data", true}}, {{1, 32}, {0, 0}}},
        {"a volume added in front",
         {{"/", 1, 0}, {"/data", 0, 0}, {"/media/u/STICK", 1, 32}},
         {{"/", true}, {"/backup", true}, {"/data", true}, {"/media/u/STICK", false}},
         {{1, 0}, {1, 0}, {0, 0}, {1, 32}}},
        {"a removable volume added in front is hidden",
         {{"/", 1, 0}, {"/srv", 0, 32}},
         {{"/", true}, {"/media/u/CARD", false}, {"/srv", true}},
         {{1, 0}, {0, 0}, {0, 32}}},
        {"one removed",
         {{"/", 1, 0}, {"/backup", 0, 0}, {"/data", 1, 32}},
         {{"/", true}, {"/data", true}},
         {{1, 0}, {1, 32}}},
    };
    for (const DriveFlagsCase& c : cases) {
        auto store = platform::SettingsStore::inMemory();
        store->writeInt(kGroup, "FirstLoad", 0);
        for (size_t i = 0; i < c.stored.size(); ++i) {
            store->writeInt(kGroup, QString::asprintf("Drive%02zu", i), c.stored[i].shown);
            store->writeInt(kGroup, QString::asprintf("State%02zu", i), c.stored[i].state);
            // Leaving DrivePath unwritten for an empty path is what makes the first case an old
            // group, for which the load has to fall back to the index.
            if (!c.stored[i].path.isEmpty())
                store->writeString(kGroup, QString::asprintf("DrivePath%02zu", i), c.stored[i].path);
        }
        ExplorerSettings settings;
        settings.load(*store, c.now);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(settings.drives[i].shown, c.expected[i].first) << c.name << ", record " << i;
            EXPECT_EQ(settings.drives[i].state, c.expected[i].second) << c.name << ", record " << i;
        }

        // Written back, the next run with the same volumes reads the same.
        settings.drives[0].state = ExplorerSettings::kExpanded;
        // save does not write the State values, so without the second call the state just set on
        // record 0 would not reach the next load.
        settings.save(*store);
        settings.saveExpandStates(*store);
        // This holds for the old group too: its first save adds the mount points, and from then on
        // the flags can follow them.
        EXPECT_EQ(store->readString(kGroup, "DrivePath00"), "/") << c.name;
        ExplorerSettings again;
        again.load(*store, c.now);
        for (size_t i = 0; i < c.now.size(); ++i) {
            EXPECT_EQ(again.drives[i].shown, settings.drives[i].shown) << c.name << ", again, record " << i;
            // The state is compared for shown records only, so the test leaves open what a hidden
            // record's state is after a round trip.
            if (settings.drives[i].shown != 0) {
                EXPECT_EQ(again.drives[i].state, settings.drives[i].state) << c.name << ", again, record " << i;
            }
        }
    }
}

TEST(ExplorerSettings, SpecialFolderStatesAreReadAndWritten)
{
    auto store = platform::SettingsStore::inMemory();
    store->writeInt(kGroup, "FirstLoad", 0);
    store->writeInt(kGroup, "DocumentsState", 32);
    ExplorerSettings settings;
    settings.load(*store, volumes({{"/", true}}));
    // A missing folder state reads as 0, unlike a missing drive state, which reads as expanded.
    EXPECT_EQ(settings.documentsState, 32);
    EXPECT_EQ(settings.desktopState, 0);
    settings.picturesState = 32;
    settings.saveExpandStates(*store);
    EXPECT_EQ(store->readInt(kGroup, "PicturesState", 0), 32);
}

}  // namespace
