#include "platform/settings/SettingsStore.h"
#include "settings/ExplorerSettings.h"

#include <gtest/gtest.h>

namespace {

const QString kGroup = QStringLiteral("Explorer");

std::vector<platform::BrowsableVolume> volumes(std::initializer_list<platform::BrowsableVolume> list)
{
    return list;
}

TEST(ExplorerSettings, FirstLoadShowsOnlyFixedVolumesAndWritesTheGroup)
{
    auto store = platform::SettingsStore::inMemory();
    ExplorerSettings settings;
    settings.load(*store, volumes({{"/", true}, {"/data", true}, {"/media/u/STICK", false}}));

    EXPECT_EQ(settings.driveCount, 3);
    EXPECT_EQ(settings.drives[1].root, "/data");
    const int expectedShown[] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(settings.drives[size_t(i)].shown, expectedShown[i]) << "record " << i;
        EXPECT_EQ(settings.drives[size_t(i)].state, 0) << "record " << i;
    }
    EXPECT_TRUE(settings.isFixedDrive(1));
    EXPECT_FALSE(settings.isFixedDrive(2));
    EXPECT_FALSE(settings.isFixedDrive(26));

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
    EXPECT_EQ(settings.drives[2].state, ExplorerSettings::kExpanded);
    EXPECT_EQ(settings.drives[3].shown, 1) << "out of range is brought to the nearer bound";
    EXPECT_EQ(settings.showDownloads, 1);
    EXPECT_EQ(settings.showDesktop, 1) << "a value of the wrong type reads as the default";
}

TEST(ExplorerSettings, MoreVolumesThanRecordsKeepTheFirst26)
{
    std::vector<platform::BrowsableVolume> many;
    for (int i = 0; i < 30; ++i)
        many.push_back({QStringLiteral("/mnt/v%1").arg(i, 2, 10, QLatin1Char('0')), true});
    auto store = platform::SettingsStore::inMemory();
    ExplorerSettings settings;
    settings.load(*store, many);
    EXPECT_EQ(settings.driveCount, ExplorerSettings::kDriveCount);
    EXPECT_EQ(settings.drives[25].root, "/mnt/v25");
}

}  // namespace
