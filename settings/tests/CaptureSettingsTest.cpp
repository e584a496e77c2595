/*
 * Checks how the capture and session-capture settings are read from a store, brought into range
 * and written back. Each test fills an in-memory store of its own, loads it with a fixed
 * description of the screens and the documents folder, and looks at the members or at a dump of
 * what a save writes. The dumps pin the stored names as well as the values. Values worked out at
 * load, such as the interval in seconds, are checked on the record, since they are not in the
 * dump.
 */
#include "platform/settings/tests/SettingsTestSupport.h"
#include "settings/CaptureSettings.h"

#include <gtest/gtest.h>

using platform::SettingsStore;
using settings_test::dump;

namespace {

// Two monitors: a 1280x1024 one left of the 1920x1080 primary.
const CaptureLoadContext kTwoMonitors{{-1280, 0, 1920, 1080}, {1920, 1080}, "/home/u/Documents"};
// The rectangle spans just the primary screen, so a load with this context sees a single monitor.
const CaptureLoadContext kOneMonitor{{0, 0, 1920, 1080}, {1920, 1080}, "/home/u/Documents"};

// Saves both records into a new store, so the dump holds nothing but what the two saves write,
// keyed "group/name" with the values as text.
std::map<std::string, std::string> savedCaptureGroups(const CaptureSettings& c, const SessionCaptureSettings& s)
{
    auto store = SettingsStore::inMemory();
    c.save(*store);
    s.save(*store);
    return dump(*store);
}

}  // namespace

// The whole map is compared, so a value that is renamed, added or dropped fails here too. Changing
// a name in the map means that values users have already stored under the old one are no longer
// found.
TEST(CaptureSettings, AnEmptyStoreGivesEveryDefaultUnderItsStoredName)
{
    auto empty = SettingsStore::inMemory();
    CaptureSettings c;
    SessionCaptureSettings s;
    // Some defaults come from the context: ScreenLeft is -1280 because the second monitor lies
    // left of the primary, and SaveTo starts with the documents folder.
    c.load(*empty, kTwoMonitors);
    s.load(*empty, kTwoMonitors.documentsFolder);

    const std::map<std::string, std::string> golden{
        {"SendtoPage/CurrentPage", "0"},
        {"SendtoPage/SendClip", "0"},
        {"SendtoPage/SendPrinter", "0"},
        {"SendtoPage/SendFile", "0"},
        {"SendtoPage/FileOpt", "1"},
        {"SendtoPage/UsePrintDlg", "0"},
        {"CapturePage/HideMouse", "0"},
        {"CapturePage/BringTop", "1"},
        {"CapturePage/CaptureColor", "0"},
        {"CapturePage/ResType", "0"},
        {"CapturePage/CaptureRes", "96"},
        {"ScreenPage/AutoScreen", "1"},
        {"ScreenPage/ScreenLeft", "-1280"},
        {"ScreenPage/ScreenTop", "0"},
        {"ScreenPage/ScreenRight", "1920"},
        {"ScreenPage/ScreenBottom", "1080"},
        {"ScreenPage/CountdownScreen", "1"},
        {"ScreenPage/MonitorSupport", "0"},
        {"ScreenPage/CountdownTimeScr", "10"},
        {"WindowPage/WndFrame", "1"},
        {"WindowPage/Client", "1"},
        {"WindowPage/CountdownWindow", "0"},
        {"WindowPage/CountdownTimeWnd", "10"},
        {"WindowPage/OverlayWindow", "0"},
        {"RegionPage/InvertColor", "1"},
        {"RegionPage/ImageSize", "1"},
        {"RegionPage/Coordinate", "1"},
        {"RegionPage/ShapeOptionr", "0"},
        {"RegionPage/RgnColor", "0"},
        {"FreehandPage/FhandBorder", "1"},
        {"FreehandPage/FhandInvert", "1"},
        {"FreehandPage/FhandColor", "0"},
        {"TitlePage/TitleBar", "0"},
        {"TitlePage/MenuBar", "0"},
        {"TitlePage/Pulldown", "1"},
        {"TitlePage/Cascading", "1"},
        {"TitlePage/EraseBack", "1"},
        {"NotifyPage/SoundEffect", "1"},
        {"NotifyPage/VisualEffect", "1"},
        {"DocumentPage/AddFrame", "0"},
        {"DocumentPage/LeftAdjust", "0"},
        {"DocumentPage/TopAdjust", "0"},
        {"DocumentPage/RightAdjust", "0"},
        {"DocumentPage/BottomAdjust", "0"},
        {"DocumentPage/ScrollDelay", "0"},
        {"InteractPage/AddFrame", "0"},
        {"InteractPage/LeftAdjust", "0"},
        {"InteractPage/TopAdjust", "0"},
        {"InteractPage/RightAdjust", "0"},
        {"InteractPage/BottomAdjust", "0"},
        {"InteractPage/Direction", "0"},
        {"SessionCaptures/CurrentPage", "0"},
        {"SessionCaptures/Capture", "1"},
        {"SessionCaptures/Notify", "1"},
        {"SessionCaptures/Report", "1"},
        {"SessionCaptures/Minute", "0"},
        {"SessionCaptures/Second", "5"},
        {"SessionCaptures/LimitType", "0"},
        {"SessionCaptures/LimitShot", "10"},
        {"SessionCaptures/LimitMinute", "10"},
        {"SessionCaptures/LimitSecond", "0"},
        {"SessionCaptures/Format", "2"},
        {"SessionCaptures/SaveTo", "/home/u/Documents/temp.jpg"},
    };
    EXPECT_EQ(savedCaptureGroups(c, s), golden);
    EXPECT_EQ(s.intervalSeconds, 5);
    // Limit minutes and seconds are joined at load: 10 * 60 + 0 = 600.
    EXPECT_EQ(s.limitSeconds, 600);
    EXPECT_EQ(c.screenArea, (platform::Rect{-1280, 0, 1920, 1080}));
}

// The session load puts "/temp.jpg" after whatever folder it is given and does not look for
// another one. A caller that wants a file in the user's folder has to pass a whole path, as
// DocumentsFolder() returns.
TEST(CaptureSettings, WithoutADocumentsFolderTheSessionFileIsTempJpgAlone)
{
    auto empty = SettingsStore::inMemory();
    SessionCaptureSettings s;
    s.load(*empty, QString());
    EXPECT_EQ(s.saveTo, "/temp.jpg");
}

// The values set here must lie within their ranges, or the second load would change them and the
// dumps would differ.
TEST(CaptureSettings, SaveAndReloadChangeNothing)
{
    auto store = SettingsStore::inMemory();
    CaptureSettings c;
    SessionCaptureSettings s;
    c.load(*store, kTwoMonitors);
    s.load(*store, kTwoMonitors.documentsFolder);
    c.sendClip = 1;
    c.fileOpt = 2;
    c.captureRes = 300;
    // Lies inside the virtual screen, -1280 to 1920 across and 0 to 1080 down, so the reload does
    // not cut it.
    c.screenArea = {-100, 20, 800, 600};
    // Survives the reload only because the context has two monitors; with one it would come back
    // as 0.
    c.monitorChoice = 1;
    c.screenCountdown = 1;
    c.countdownTimeScr = 600;
    c.shapeOption = 2;
    c.visualEffect = 4;
    c.document.rightAdjust = 17;
    c.interact.bottomAdjust = 9;
    c.direction = 1;
    s.minute = 2;
    s.second = 30;
    s.limitType = 1;
    s.saveTo = "/tmp/shots/day.png";
    c.save(*store);
    s.save(*store);
    const auto first = dump(*store);

    // New records, so what they hold after the load can only come from the store or the defaults.
    CaptureSettings c2;
    SessionCaptureSettings s2;
    c2.load(*store, kTwoMonitors);
    s2.load(*store, kTwoMonitors.documentsFolder);
    EXPECT_EQ(savedCaptureGroups(c2, s2), first);
    // Only the minute and second are stored; the load works out the interval again: 2 * 60 + 30 =
    // 150.
    EXPECT_EQ(s2.intervalSeconds, 150);
}

// The stored choice is overruled in the record alone, so it applies again when a second monitor is
// back.
TEST(CaptureSettings, OnOneMonitorTheMonitorChoiceIsAlwaysPrimary)
{
    auto store = SettingsStore::inMemory();
    store->writeInt("ScreenPage", "CountdownScreen", 1);
    store->writeInt("ScreenPage", "MonitorSupport", 1);
    CaptureSettings c;
    c.load(*store, kOneMonitor);
    EXPECT_EQ(c.monitorChoice, 0);
    // The countdown switch lives under the other name and is not touched.
    EXPECT_EQ(c.screenCountdown, 1);
    // The same store now gives 1, which shows that the load with one monitor did not write its 0
    // back.
    c.load(*store, kTwoMonitors);
    EXPECT_EQ(c.monitorChoice, 1);
}

// Out-of-range values move to the nearest limit instead of falling back to the default: a
// resolution of 15001 becomes 15000, not 96.
TEST(CaptureSettings, StoredValuesAreBroughtIntoTheirRanges)
{
    struct Row {
        const char* group;
        const char* name;
        int32_t stored;
        int32_t expected;
    };
    // The margin limits follow the context's screens: RightAdjust stops at 3200, the width from
    // -1280 to 1920, and BottomAdjust at 1080, the height.
    const Row rows[] = {
        {"CapturePage", "CaptureRes", 0, 1},          {"CapturePage", "CaptureRes", 15000, 15000},
        {"CapturePage", "CaptureRes", 15001, 15000},  {"ScreenPage", "CountdownTimeScr", -1, 0},
        {"ScreenPage", "CountdownTimeScr", 601, 600}, {"WindowPage", "CountdownTimeWnd", 100000, 600},
        {"WindowPage", "CountdownTimeWnd", 0, 0},     {"SendtoPage", "FileOpt", 3, 2},
        {"RegionPage", "ShapeOptionr", -2, 0},        {"NotifyPage", "SoundEffect", 9, 4},
        {"DocumentPage", "ScrollDelay", 6, 5},        {"DocumentPage", "LeftAdjust", -5, 0},
        {"DocumentPage", "RightAdjust", 5000, 3200},  {"InteractPage", "BottomAdjust", 5000, 1080},
        {"SessionCaptures", "LimitShot", 0, 1},       {"SessionCaptures", "Second", 75, 59},
        {"SessionCaptures", "Format", 6, 5},
    };
    for (const Row& r : rows) {
        // A new store for each row keeps one row's value from reaching the next.
        auto store = SettingsStore::inMemory();
        store->writeInt(r.group, r.name, r.stored);
        CaptureSettings c;
        SessionCaptureSettings s;
        c.load(*store, kTwoMonitors);
        s.load(*store, kTwoMonitors.documentsFolder);
        // Reading the result from a dump lets a row name its value by group and name, without a
        // member pointer. A name the saves do not write makes at() throw.
        const auto saved = savedCaptureGroups(c, s);
        EXPECT_EQ(saved.at(std::string(r.group) + "/" + r.name), std::to_string(r.expected))
            << r.group << "/" << r.name << " stored " << r.stored;
    }
}

// Zero minutes and zero seconds would give an interval of 0, so the load raises the sum to 1; the
// limit is treated the same way.
TEST(CaptureSettings, ASessionIntervalOfNothingBecomesOneSecond)
{
    auto store = SettingsStore::inMemory();
    store->writeInt("SessionCaptures", "Minute", 0);
    store->writeInt("SessionCaptures", "Second", 0);
    store->writeInt("SessionCaptures", "LimitType", 1);
    store->writeInt("SessionCaptures", "LimitMinute", 0);
    store->writeInt("SessionCaptures", "LimitSecond", 0);
    SessionCaptureSettings s;
    s.load(*store, "/d");
    EXPECT_EQ(s.intervalSeconds, 1);
    EXPECT_EQ(s.limitSeconds, 1);
    // The minute is brought into range before the sum: -4 becomes 0, and 0 * 60 + 2 = 2. Summed
    // first, it would be -238 and end up as 1.
    store->writeInt("SessionCaptures", "Minute", -4);
    store->writeInt("SessionCaptures", "Second", 2);
    s.load(*store, "/d");
    EXPECT_EQ(s.intervalSeconds, 2);
}

// A value of the wrong type counts as missing, and the default used can be one from the context,
// such as the left edge of -1280.
TEST(CaptureSettings, AValueOfTheWrongTypeReadsAsItsDefault)
{
    auto store = SettingsStore::inMemory();
    store->writeString("CapturePage", "CaptureRes", "lots");
    store->writeBinary("SessionCaptures", "SaveTo", QByteArray("\x01\x02", 2));
    store->writeString("ScreenPage", "ScreenLeft", "left");
    // Goes through the free function, which fills the two global records. They keep these values
    // afterwards, so another test that uses them must load them first.
    LoadCaptureSettings(*store, kTwoMonitors);
    EXPECT_EQ(g_CaptureSettings.captureRes, 96);
    EXPECT_EQ(g_CaptureSettings.screenArea.left, -1280);
    EXPECT_EQ(g_SessionCaptureSettings.saveTo, "/home/u/Documents/temp.jpg");
}

// Hostile or stale areas from the settings file: what lies on the virtual
// screen is kept, and an area with nothing on it is the whole screen.
TEST(CaptureSettings, StoredScreenAreaIsCutToTheVirtualScreen)
{
    const platform::Rect whole{-1280, 0, 1920, 1080};
    // Each edge is cut by itself: in the third row only the left one moves, from -5000 to -1280.
    // The last row is 4294967295 wide, more than an int32_t holds, so a width taken in 32 bits
    // would overflow. Its lowest edge is written as a subtraction because 2147483648 does not fit
    // an int.
    const struct {
        const char* what;
        platform::Rect stored;
        platform::Rect loaded;
    } cases[] = {
        {"inside", {-100, 20, 800, 600}, {-100, 20, 800, 600}},
        {"far too large", {0, 0, 60000, 60000}, {0, 0, 1920, 1080}},
        {"sticking out on the left", {-5000, 10, 100, 200}, {-1280, 10, 100, 200}},
        {"wholly off the screen", {5000, 5000, 6000, 6000}, whole},
        {"inverted", {800, 600, 100, 20}, whole},
        {"empty", {10, 10, 10, 400}, whole},
        {"edges at the ends of the range", {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647}, whole},
    };
    for (const auto& c : cases) {
        auto store = SettingsStore::inMemory();
        store->writeInt("ScreenPage", "AutoScreen", 0);
        store->writeInt("ScreenPage", "ScreenLeft", c.stored.left);
        store->writeInt("ScreenPage", "ScreenTop", c.stored.top);
        store->writeInt("ScreenPage", "ScreenRight", c.stored.right);
        store->writeInt("ScreenPage", "ScreenBottom", c.stored.bottom);
        CaptureSettings loaded;
        loaded.load(*store, kTwoMonitors);
        EXPECT_EQ(loaded.screenArea, c.loaded) << c.what;
        // Replacing or cutting the area must not switch AutoScreen back on.
        EXPECT_EQ(loaded.autoScreen, 0) << c.what;
    }
}
