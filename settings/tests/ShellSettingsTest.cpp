/*
 * Exercises the shell settings on their way from the store into the global settings objects and
 * back. A typical test puts raw values into the store, loads, looks at the globals, saves, and
 * compares what the store then holds. The globals outlive a single test, so a test that looks at
 * them or saves them loads first; otherwise it would see what an earlier test left behind. The
 * font test stands apart: it calls ReadLogFont directly and compares the font it returns.
 */
#include "SaveEveryGroup.h"
#include "SettingsFixture.h"

#include "settings/AnnotationSettings.h"
#include "settings/AnnotationToolState.h"
#include "settings/BlackWhiteTable.h"
#include "settings/CalloutEffectSettings.h"
#include "settings/CaptureSettings.h"
#include "settings/ClockSettings.h"
#include "settings/FileDialogState.h"
#include "settings/FileNameSettings.h"
#include "settings/FrameSettings.h"
#include "settings/HotkeySettings.h"
#include "settings/ImageEffectSettings.h"
#include "settings/LogFontSettings.h"
#include "settings/MyWorkOptions.h"
#include "settings/PdfSettings.h"
#include "settings/RunSettings.h"
#include "settings/SettingsConversions.h"
#include "settings/SettingsLoader.h"
#include "settings/SnapshotButtonSettings.h"
#include "settings/ViewSettings.h"

using settings_test::dump;
using settings_test::dumpGroups;

namespace {

// Limits the comparison of defaults to these groups, so anything saved under other groups doesn't
// disturb it. The dump is compared with goldenShellGroups as a whole, so a group added here needs
// its entries there too.
const QStringList kShellGroups{
    "QuorvaneSetup", "DropShadowPage", "StrokePage", "TearPage",   "GlarePage", "CalloutEffects",
    "ColorTable",    "Frame",          "Clock",      "ViewOption", "Annotate",  "File",
    "Format10",      "TreeView",       "ListDrive",  "RunState",   "PDF"};

// Builds the expected dump: the key is group and value name joined by a slash, the value is the
// stored content as text. Fractions are stored as whole percentages and angles as degrees, so
// TearPage/Min is 95 here while the loaded setting is 0.95.
std::map<std::string, std::string> goldenShellGroups()
{
    // Numbers appear as signed decimal text. The stroke colour 0xFF000000 doesn't fit a positive
    // int32_t, so its entry reads -16777216.
    std::map<std::string, std::string> g{
        {"QuorvaneSetup/ShowRunInBgMsg", "1"},
        {"QuorvaneSetup/AutoStart", "0"},
        {"QuorvaneSetup/RunMinimized", "0"},
        {"QuorvaneSetup/RunMaximized", "0"},
        {"QuorvaneSetup/SystemTrayIcon", "1"},
        {"QuorvaneSetup/RunMode", "0"},
        {"QuorvaneSetup/LowerCase", "1"},
        {"QuorvaneSetup/DesktopIcon", "1"},
        {"QuorvaneSetup/QvdAssoc", "1"},
        {"QuorvaneSetup/SwitchAnnoTab", "0"},
        {"QuorvaneSetup/FirstRun", "0"},
        {"DropShadowPage/Enabled", "0"},
        {"DropShadowPage/Angle", "315"},
        {"DropShadowPage/Opacity", "75"},
        {"DropShadowPage/Distance", "5"},
        {"DropShadowPage/Size", "5"},
        {"StrokePage/Enabled", "0"},
        {"StrokePage/Color", std::to_string(int32_t(0xFF000000))},
        {"StrokePage/Radius", "1"},
        {"TearPage/Enabled", "0"},
        {"TearPage/Uniform", "0"},
        {"TearPage/Max", "99"},
        {"TearPage/Min", "95"},
        {"TearPage/Size", "3"},
        {"TearPage/Sides", "1"},
        {"GlarePage/Enabled", "0"},
        {"GlarePage/Amount", "75"},
        {"CalloutEffects/Opacity", "75"},
        {"CalloutEffects/Angle", "315"},
        {"CalloutEffects/DspOpacity", "75"},
        {"CalloutEffects/Distance", "5"},
        {"CalloutEffects/Size", "5"},
        {"CalloutEffects/ParaAlign", "3"},
        {"CalloutEffects/VertAlign", "1"},
        {"Frame/FrameWidth", "1"},
        {"Frame/MatWidth", "0"},
        {"Frame/FrameColor", "0"},
        {"Frame/MatColor", "16777215"},
        {"Frame/ScaleType", "1"},
        {"Frame/ScaleVert", "100"},
        {"Frame/ScaleHorz", "100"},
        {"Clock/ClockOrder", "1"},
        {"Clock/Time", "0"},
        {"Clock/Date", "0"},
        {"Clock/Ampm", "1"},
        {"Clock/Century", "0"},
        {"Clock/Hour", "0"},
        {"Clock/MDY", "0"},
        {"Clock/Month", "0"},
        {"Clock/Second", "1"},
        {"Clock/Separator", "0"},
        {"Clock/UpperCase", "1"},
        {"Clock/Wday", "0"},
        {"Clock/Abbrev", "0"},
        {"Clock/Color", "16777215"},
        {"Clock/HideClock", "1"},
        {"Clock/OnDialogBox", "0"},
        {"ViewOption/xOrigin", "5"},
        {"ViewOption/yOrigin", "5"},
        {"ViewOption/Monitor", "0"},
        {"ViewOption/Gradient1", "13211533"},
        {"ViewOption/Gradient2", "14737632"},
        {"Annotate/CanvasColor", "16777215"},
        {"Annotate/LabelSize", "20"},
        {"Annotate/LabelStyle", "0"},
        {"Annotate/HandleColor", "65280"},
        {"Annotate/LineColor", "0"},
        {"Annotate/FillColor", "16777215"},
        {"Annotate/GradColor", "10197915"},
        {"Annotate/LineWidth", "1"},
        {"Annotate/LineEndStyle", "1"},
        {"Annotate/Height", "-18"},
        {"Annotate/Width", "0"},
        {"Annotate/Escapement", "0"},
        {"Annotate/Orientation", "0"},
        {"Annotate/Weight", "0"},
        {"Annotate/Italic", "0"},
        {"Annotate/Underline", "0"},
        {"Annotate/StrikeOut", "0"},
        {"Annotate/CharSet", "0"},
        {"Annotate/OutPrecision", "0"},
        {"Annotate/ClipPrecisiont", "0"},
        {"Annotate/Quality", "0"},
        {"Annotate/PitchAndFamily", "0"},
        {"Annotate/FaceName", "Arial"},
        {"File/FileNameOpen", ""},
        {"File/PathNameOpen", ""},
        {"File/FileNameLastSave", "/home/u/Documents"},
        {"File/FileNameAutoSave", "/home/u/Documents/SHOT0000.JPG"},
        {"Format10/LastOpen", "20"},
        {"Format10/LastSave", "0"},
        {"ListDrive/FirstLoad", "0"},
        {"RunState/RulerMode", "0"},
        {"RunState/RibbonTool", "-1"},
        {"RunState/ShowFont", "0"},
        {"RunState/HighlightNumber", "0"},
        {"RunState/DrawStyle", "0"},
        {"RunState/DrawLineWidth", "2"},
        {"RunState/DrawLineStyle", "1"},
        {"RunState/DrawLineShadow", "1"},
        {"RunState/DrawTextShadow", "0"},
        {"RunState/DrawLineColor", "16711680"},
        {"RunState/CalloutStyle", "0"},
        {"RunState/CalloutShadow", "1"},
        {"RunState/CalloutTailStyle", "1"},
        {"RunState/CalloutLineWidth", "1"},
        {"RunState/CalloutLineColor", "0"},
        {"RunState/CalloutFillColor1", "16777215"},
        {"RunState/CalloutFillColor2", "16764057"},
        {"RunState/LabelStyle", "0"},
        {"RunState/LabelShadow", "1"},
        {"RunState/LabelLineWidth", "1"},
        {"RunState/LabelLineColor", "0"},
        {"RunState/FontColor", "0"},
        {"RunState/FontSize", "5"},
        {"RunState/AutoSaveCapture", "1"},
        {"RunState/AutoSavePaste", "1"},
        {"RunState/AutoSaveOpen", "0"},
        {"RunState/AutoSaveChanges", "1"},
        {"RunState/ConfirmDelete", "1"},
        {"RunState/MoveChangeToTop", "1"},
        {"RunState/ShowImageIndex", "1"},
        {"RunState/DisplayWarning", "1"},
        {"RunState/WarningPoint", "500"},
        {"RunState/ImageHeight", "100"},
        {"RunState/ImageAlign", "0"},
        {"RunState/ExitOption", "0"},
        {"RunState/Gradient", "1"},
        {"RunState/CustomizeHeader", "0"},
        {"RunState/ActiveColor", "255"},
        {"RunState/HeaderColor1", "16777215"},
        {"RunState/HeaderColor2", "16777215"},
        {"RunState/TextColor", "0"},
        {"PDF/Scale", "100"},
        {"PDF/Center", "0"},
        {"PDF/Paper", "2"},
        {"PDF/Orientation", "1"},
        {"PDF/FitPage", "0"},
        {"PDF/TopMargin", "36"},
        {"PDF/LeftMargin", "36"},
    };
    // Character i is the default of BWi: BW7 and BW8 are 1, BW9 is 0.
    const char* bw = "0000000110110011";
    for (int i = 0; i < 16; ++i)
        g["ColorTable/BW" + std::to_string(i)] = std::string(1, bw[i]);
    for (int i = 0; i < 19; ++i)
        g["TreeView/Format" + std::to_string(i)] = "1";
    // Of the 26 drive entries, only Drive2 starts out as 1.
    for (int i = 0; i < 26; ++i)
        g["ListDrive/Drive" + std::to_string(i)] = i == 2 ? "1" : "0";
    return g;
}

}  // namespace

// Adds one call that refills the globals from the user store. It asks for the user settings on
// each call, so a test can put another store in place and load again.
class ShellSettings : public SettingsFixture {
protected:
    // Loads everything the way start-up does.
    void loadEverything()
    {
        LoadRunSettings();
        LoadAllSettings(sources());
        LoadAnnotationToolState(platform::userSettings());
        LoadMyWorkOptions(platform::userSettings());
    }
};

// Covers both directions at once: missing values must load as their defaults, and saving must
// write each default under its exact name. Because whole maps are compared, a missing, renamed or
// additional value in the listed groups fails the test.
TEST_F(ShellSettings, AnEmptyStoreGivesEveryDefaultUnderItsStoredName)
{
    loadEverything();
    // Has to be checked on the global, because EnableFX isn't among the values that get saved and
    // so can't show up in the dump.
    EXPECT_EQ(g_ImageEffectSettings.enableFX, 1);
    EXPECT_FLOAT_EQ(g_ImageEffectSettings.tear.min, 0.95f);
    EXPECT_EQ(g_nParaAlign, 3);
    EXPECT_EQ(g_lfAnnotationFont.faceName(), "Arial");
    SaveEveryGroup();
    EXPECT_EQ(dumpGroups(store(), kShellGroups), goldenShellGroups());
}

// Changes a spread of settings away from their defaults, saves them, then loads and saves three
// more times. A conversion that loses a little on each pass, such as radians to degrees or
// fraction to percent, would show up as a drift between the dumps.
TEST_F(ShellSettings, SaveAndReloadChangeNothing)
{
    loadEverything();
    g_ImageEffectSettings.dropShadow.angle = AngleToRadians(135);
    g_ImageEffectSettings.tear.min = 0.95f;
    g_ImageEffectSettings.tear.max = 0.97f;
    g_ImageEffectSettings.glare.amount = 0.33f;
    g_CalloutEffectSettings.angle = AngleToRadians(45);
    // As a float, 0.29 lies slightly below 0.29, so multiplying in double precision and cutting
    // off the decimals would give 28. The check at the end expects 29.
    g_CalloutEffectSettings.dspOpacity = 0.29f;
    g_FrameSettings.matWidth = 7;
    g_AnnotationSettings.labelSize = 33;
    // 255 is the largest value a byte holds, so this shows that the italic field comes back as a
    // number and isn't reduced to 0 or 1.
    g_AnnotationToolState.font.lfItalic = 255;
    // The space and the non-ASCII letter must both survive the store.
    g_FileNameSettings.fileNameOpen = "/tmp/a b/ç.png";
    g_MyWorkOptions.imageHeight = 150;
    g_BlackWhiteTable.entries[3] = 1;
    g_nRulerMode = 2;
    // The last of the 26 drives, which a loop ending one step early would miss.
    g_FileDialogState.drives[25] = 1;
    g_ClockSettings.mdy = 2;
    g_ClockSettings.color = 0x00FF00;
    SaveEveryGroup();
    // Takes the whole store, not just kShellGroups, so the other saved groups have to stay stable
    // too.
    const auto first = dump(store());
    for (int round = 0; round < 3; ++round) {
        loadEverything();
        SaveEveryGroup();
    }
    EXPECT_EQ(dump(store()), first);
    // Equal dumps only prove that nothing changes after the first save. These reads prove that the
    // first save itself wrote the right degrees and percentages.
    EXPECT_EQ(store().readInt("DropShadowPage", "Angle", 0), 135);
    EXPECT_EQ(store().readInt("TearPage", "Min", 0), 95);
    EXPECT_EQ(store().readInt("CalloutEffects", "Angle", 0), 45);
    EXPECT_EQ(store().readInt("CalloutEffects", "DspOpacity", 0), 29);
}

// Each row stores one number, sends it through a load and a save, and reads back the corrected
// number. The correction is therefore seen in what gets saved, without a look at the globals.
TEST_F(ShellSettings, StoredValuesAreBroughtIntoTheirRanges)
{
    struct Row {
        const char* group;
        const char* name;
        // The raw number put into the store before loading.
        int32_t stored;
        // The number the store must hold after the save.
        int32_t expected;
    };
    // Most rows move to the nearer bound: drop shadow opacity 0 becomes 1, and 101 becomes 100.
    // Angles are cut off, not wrapped, so 361 gives 360 and -45 gives 0. RunState/ImageHeight
    // differs: 69 and 181 both fall back to the default of 100, while 70 is kept.
    const Row rows[] = {
        {"DropShadowPage", "Distance", 21, 20},
        {"DropShadowPage", "Distance", -1, 0},
        {"DropShadowPage", "Size", 99, 20},
        {"DropShadowPage", "Opacity", 0, 1},
        {"DropShadowPage", "Opacity", 101, 100},
        {"DropShadowPage", "Angle", 361, 360},
        {"DropShadowPage", "Angle", -45, 0},
        {"StrokePage", "Radius", 0, 1},
        {"StrokePage", "Radius", 16, 15},
        {"TearPage", "Min", 0, 1},
        {"TearPage", "Max", 150, 100},
        {"TearPage", "Size", 0, 1},
        {"TearPage", "Size", 21, 20},
        {"GlarePage", "Amount", 0, 1},
        {"GlarePage", "Amount", 1000, 100},
        {"CalloutEffects", "Distance", 40, 20},
        {"CalloutEffects", "Size", -3, 0},
        {"CalloutEffects", "Opacity", -5, 1},
        {"CalloutEffects", "Angle", 720, 360},
        {"CalloutEffects", "ParaAlign", 0, 1},
        {"CalloutEffects", "VertAlign", 3, 2},
        {"Frame", "FrameWidth", -2, 0},
        {"Frame", "MatWidth", -1, 0},
        {"Annotate", "LabelSize", 9, 10},
        {"Annotate", "LabelSize", 801, 800},
        {"Annotate", "LabelStyle", 6, 5},
        {"RunState", "DrawStyle", 15, 14},
        {"RunState", "CalloutStyle", 20, 19},
        {"RunState", "LabelStyle", -1, 0},
        {"RunState", "HighlightNumber", 24, 23},
        {"RunState", "ImageHeight", 69, 100},
        {"RunState", "ImageHeight", 181, 100},
        {"RunState", "ImageHeight", 70, 70},
        {"PDF", "Scale", 0, 1},
        {"PDF", "Scale", 10000, 9999},
        {"ColorTable", "BW3", 5, 1},
        {"Clock", "MDY", 3, 2},
        {"Clock", "Separator", 9, 3},
    };
    for (const Row& r : rows) {
        // Saving fills the store with all the other settings as well, so each row starts with a
        // fresh one. Otherwise the corrected values of earlier rows would be loaded again.
        platform::setUserSettings(platform::SettingsStore::inMemory());
        store().writeInt(r.group, r.name, r.stored);
        loadEverything();
        SaveEveryGroup();
        // No row expects -12345, so a value missing after the save fails the check instead of
        // matching by chance. The message names the row, which the loop would otherwise hide.
        EXPECT_EQ(store().readInt(r.group, r.name, -12345), r.expected) << r.group << "/" << r.name << " " << r.stored;
    }
}

// Stores text or bytes where a number is expected, and bytes where text is expected. Loading must
// neither convert nor partly use them; the setting gets the same default as if the value were
// missing.
TEST_F(ShellSettings, AValueOfTheWrongTypeReadsAsItsDefault)
{
    store().writeString("DropShadowPage", "Angle", "south-east");
    // If the two bytes were taken as a number they would give 65535, not the default 16777215
    // (0xFFFFFF) expected below.
    store().writeBinary("Frame", "MatColor", QByteArray("\xFF\xFF", 2));
    store().writeBinary("File", "FileNameAutoSave", QByteArray("x"));
    store().writeString("Annotate", "Height", "big");
    loadEverything();
    // The setting is held in radians, so it is turned back into degrees to compare it with the
    // stored default of 315.
    EXPECT_EQ(RadiansToDegrees(g_ImageEffectSettings.dropShadow.angle), 315);
    EXPECT_EQ(g_FrameSettings.matColor, 0xFFFFFFu);
    EXPECT_EQ(g_FileNameSettings.fileNameAutoSave, "/home/u/Documents/SHOT0000.JPG");
    EXPECT_EQ(g_lfAnnotationFont.lfHeight, -18);
}

// Shows in two steps that saving leaves EnableFX alone: an existing value isn't overwritten, and a
// missing one isn't created.
TEST_F(ShellSettings, EnableFxIsReadButNeverWritten)
{
    store().writeInt("DropShadowPage", "EnableFX", 0);
    loadEverything();
    EXPECT_EQ(g_ImageEffectSettings.enableFX, 0);
    // Now differs from the stored 0, so a save that wrote the setting would be noticed.
    g_ImageEffectSettings.enableFX = 1;
    SaveCaptureSettings();
    // The fallback of 1 makes the check fail as well if the save had removed the value.
    EXPECT_EQ(store().readInt("DropShadowPage", "EnableFX", 1), 0);
    // With the value gone, the second save must not bring it back.
    store().deleteValue("DropShadowPage", "EnableFX");
    g_ImageEffectSettings.enableFX = 0;
    SaveCaptureSettings();
    EXPECT_FALSE(store().hasValue("DropShadowPage", "EnableFX"));
}

// Reads a font from single values, with d supplying whatever the group lacks. Numbers wider than a
// byte keep only their low byte, and the face name is cut to the space the structure has.
TEST_F(ShellSettings, FontValuesKeepTheirStoredNamesAndBytes)
{
    // 256 is 0x100, whose low byte is 0, so the font comes out as not italic.
    store().writeInt("HeaderFont", "Italic", 256);
    // The stored name really ends in "t", and the same spelling appears in the Annotate defaults.
    // Changing it would lose values already stored. 0x1FF keeps its low byte, 0xFF.
    store().writeInt("HeaderFont", "ClipPrecisiont", 0x1FF);
    // A decoy under the regular spelling: if it were read, the clip precision would be 7.
    store().writeInt("HeaderFont", "ClipPrecision", 7);
    // LOGFONTW has room for 32 characters including the closing null, so 31 of these 40 remain.
    store().writeString("HeaderFont", "FaceName", QString(40, QLatin1Char('x')));
    platform::LOGFONTW d;
    // The group stores no height, so this default must come through unchanged.
    d.lfHeight = -8;
    d.setFaceName(u"Arial");
    const platform::LOGFONTW f = ReadLogFont(store(), "HeaderFont", d);
    EXPECT_EQ(f.lfItalic, 0);
    EXPECT_EQ(f.lfClipPrecision, 0xFF);
    EXPECT_EQ(f.lfHeight, -8);
    EXPECT_EQ(f.faceName(), QString(31, QLatin1Char('x')));
}
