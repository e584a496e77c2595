#include "SaveEveryGroup.h"
#include "SettingsFixture.h"

#include "settings/AnnotationSettings.h"
#include "settings/AnnotationToolState.h"
#include "settings/BlackWhiteTable.h"
#include "settings/CaptureSettings.h"
#include "settings/ClockSettings.h"
#include "settings/ExplorerSettings.h"
#include "settings/FileDialogState.h"
#include "settings/FrameSettings.h"
#include "settings/HotkeySettings.h"
#include "settings/ImageEffectSettings.h"
#include "settings/MyWorkOptions.h"
#include "settings/PdfSettings.h"
#include "settings/SettingsConversions.h"
#include "settings/SettingsLoader.h"
#include "settings/SnapshotButtonSettings.h"

#include <QFile>
#include <QTemporaryDir>

using settings_test::dump;

namespace {

// A file the earlier load and save code wrote with a value other than the
// default in every value of every group this library owns. Values the
// program only reads (nothing of ours writes them) were added to it as
// another program would leave them.
const QString kOldFile = QStringLiteral(QV_TEST_DATA_DIR "/every-group.conf");

std::vector<platform::BrowsableVolume> volumes()
{
    return {{"/", true}, {"/data", true}, {"/media/u/STICK", false}};
}

void loadEveryGroup()
{
    platform::SettingsStore& s = platform::userSettings();
    LoadRunSettings();
    LoadAllSettings({QStringLiteral("/home/u/Documents"), [](int letter) { return letter == 2; }});
    LoadAnnotationToolState(s);
    LoadMyWorkOptions(s);
    g_ExplorerSettings.load(s, volumes());
}

// What the program saves over a run, and what its My Work and Explorer
// settings write when they change.
void saveEveryGroup(const QString& myWorkFolder)
{
    platform::SettingsStore& s = platform::userSettings();
    SaveEveryGroup();
    SaveMyWorkFolder(s, myWorkFolder);
    g_ExplorerSettings.save(s);
}

std::map<std::string, std::string> withoutReadOnlyValues(std::map<std::string, std::string> values)
{
    std::erase_if(values, [](const auto& entry) {
        const QString key = QString::fromStdString(entry.first);
        return key == "DropShadowPage/EnableFX" || key.startsWith("Explorer/State");
    });
    return values;
}

}  // namespace

class SettingsFileCompatibility : public SettingsFixture {};

TEST_F(SettingsFileCompatibility, AnOldFileLoadsAndSavesBackUnderTheSameNamesAndValues)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Quorvane.conf");
    ASSERT_TRUE(QFile::copy(kOldFile, path));
    platform::setUserSettings(platform::SettingsStore::openFile(path));
    const auto old = dump(store());
    ASSERT_GT(old.size(), 380u);

    loadEveryGroup();
    const QString myWorkFolder = LoadMyWorkFolder(store());
    EXPECT_EQ(dump(store()), old) << "loading alone changed the file";

    // Values that pass through a conversion or a rule of their own.
    EXPECT_EQ(RadiansToDegrees(g_ImageEffectSettings.dropShadow.angle), 314);
    EXPECT_FLOAT_EQ(g_ImageEffectSettings.tear.max, 0.98f);
    EXPECT_EQ(g_ImageEffectSettings.enableFX, 0);
    EXPECT_EQ(g_CaptureSettings.screenArea, (platform::Rect{1, 1, 3199, 1079}));
    EXPECT_EQ(g_SessionCaptureSettings.intervalSeconds, 64);
    EXPECT_EQ(g_HotkeySettings.hotkeys[kHotkeySession].keyCell, 11);
    EXPECT_EQ(g_HotkeySettings.hotkeys[kHotkeySession].ctrl, 0);
    EXPECT_EQ(g_lfAnnotationFont.faceName(), "Arialx");
    EXPECT_EQ(g_ExplorerSettings.drives[3].state, 7);
    EXPECT_EQ(g_FileDialogState.drives[2], 0);
    EXPECT_EQ(g_FileDialogState.drives[3], 1);

    platform::setUserSettings(platform::SettingsStore::inMemory());
    saveEveryGroup(myWorkFolder);
    // The drive records' mount points are the one value this version adds.
    auto saved = dump(store());
    std::erase_if(saved, [](const auto& entry) { return entry.first.starts_with("Explorer/DrivePath"); });
    EXPECT_EQ(saved, withoutReadOnlyValues(old));
}
