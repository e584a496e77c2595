/*
 * Checks how the print settings travel between g_PrintSettings and a settings store: the defaults
 * an empty store yields, the limits applied on loading, and a save and load round trip. The tests
 * run on in-memory stores and go through loadAll and saveAll, which act on the global settings.
 * Whole stores are compared as sorted "group/name=value" text, so a renamed, missing or extra
 * value in the listed groups shows up as a differing line. The fixture resets the global around
 * each test, because the loaders and savers share it.
 */
#include "platform/settings/SettingsStore.h"
#include "printing/PrintSettings.h"
#include "settings/LogFontSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const QStringList kGroups{"PrintOnePage", "PrintAllPage", "HeaderFooter", "TagFont",  "ValueFont",
                          "NoteFont",     "HeaderFont",   "FooterFont",   "FontColor"};

void loadAll(const platform::SettingsStore& store)
{
    LoadPrintSettings(store);
    LoadPrintFonts(store);
}

// Writes every group through the savers, plus the two fonts nothing saves.
void saveAll(platform::SettingsStore& store)
{
    SavePrintOneSettings(store);
    SavePrintAllSettings(store);
    SaveHeaderFooterText(store);
    SaveHeaderFont(store);
    SaveFooterFont(store);
    SaveNoteFont(store);
    SavePrintFontColors(store);
}

// Both sides of a comparison pass through here, so the order in which values are stored or listed
// does not matter. Empty lines are dropped and the result has no final newline, so a trailing one
// in the input makes no difference.
std::string sortedLines(const std::string& text)
{
    QStringList lines = QString::fromStdString(text).split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines.join(u'\n').toStdString();
}

// "group/name=value" for every stored value, sorted.
std::string dump(const platform::SettingsStore& store, const QStringList& groups)
{
    std::string out;
    for (const QString& group : groups) {
        for (const QString& name : store.valueNames(group)) {
            // The number read serves as the fallback of the string read, so texts and numbers come
            // out in the same form: a stored Copy of 1 gives "PrintOnePage/Copy=1".
            out += (group + "/" + name + "=" +
                    store.readString(group, name, QString::number(store.readInt(group, name, 0))))
                       .toStdString();
            out += '\n';
        }
    }
    return sortedLines(out);
}

// Lists the 14 values a stored font consists of, without their group. Those not passed in are
// expected to be 0, and each line ends in a newline, as prefixed() needs.
std::string fontValues(const QString& face, int height, int weight, int italic)
{
    std::string s;
    const auto add = [&s](const char* name, const QString& v) {
        s += std::string(name) + "=" + v.toStdString() + "\n";
    };
    add("Height", QString::number(height));
    add("Width", "0");
    add("Escapement", "0");
    add("Orientation", "0");
    add("Weight", QString::number(weight));
    add("Italic", QString::number(italic));
    for (const char* name :
         {"Underline", "StrikeOut", "CharSet", "OutPrecision", "ClipPrecisiont", "Quality", "PitchAndFamily"})
        add(name, "0");
    add("FaceName", face);
    return s;
}

// Puts the group in front of each line: "NoteFont" and "Width=0\n" give "NoteFont/Width=0\n". The
// last line must end in a newline too. Without one, find returns npos, end + 1 wraps to 0 and the
// loop starts over from the beginning.
std::string prefixed(const std::string& group, const std::string& lines)
{
    std::string out;
    size_t start = 0;
    while (start < lines.size()) {
        const size_t end = lines.find('\n', start);
        out += group + "/" + lines.substr(start, end - start + 1);
        start = end + 1;
    }
    return out;
}

class PrintSettingsTest : public ::testing::Test {
protected:
    // The settings are global, so they are reset before a test, against leftovers from elsewhere,
    // and after it, so that nothing set here reaches other tests.
    void SetUp() override { g_PrintSettings = PrintSettings(); }
    void TearDown() override { g_PrintSettings = PrintSettings(); }
    std::unique_ptr<platform::SettingsStore> m_store = platform::SettingsStore::inMemory();
};

// A fresh installation prints one copy at 100 %, centred and landscape, with
// the stock header and footer texts and fonts; each value keeps its exact
// spelling, "ClipPrecisiont" and "Column" included.
TEST_F(PrintSettingsTest, AnEmptyStoreGivesEveryDefaultUnderItsExactName)
{
    loadAll(*m_store);
    saveAll(*m_store);
    // saveAll does not write these two fonts, so the test stores them itself to have their loaded
    // defaults in the dump.
    WriteLogFont(*m_store, "TagFont", g_PrintSettings.tagFont);
    WriteLogFont(*m_store, "ValueFont", g_PrintSettings.valueFont);

    const std::string expected =
        "PrintOnePage/CurrentPage=0\nPrintOnePage/Copy=1\nPrintOnePage/Scale=100\nPrintOnePage/Color=0\n"
        "PrintOnePage/Align=4\nPrintOnePage/Orient=1\nPrintOnePage/Preview=1\nPrintOnePage/NoteLoc=0\n"
        "PrintOnePage/NoteStyle=0\nPrintOnePage/NoteAlign=0\nPrintOnePage/NoteWithImage=1\n"
        "PrintOnePage/HeaderWithImage=1\nPrintOnePage/FooterWithImage=1\nPrintOnePage/PixelPerfect=0\n"
        "PrintOnePage/FitToPage=0\n"
        "PrintAllPage/Copy=1\nPrintAllPage/Scale=100\nPrintAllPage/Color=0\nPrintAllPage/Align=4\n"
        "PrintAllPage/Orient=1\nPrintAllPage/Column=2\nPrintAllPage/Rows=2\nPrintAllPage/Preview=1\n"
        "PrintAllPage/ShowGrid=0\n"
        "HeaderFooter/HeaderLeft=\nHeaderFooter/HeaderCenter=\n"
        "HeaderFooter/HeaderRight=printed by Quorvane at $printtime on $printdate\n"
        "HeaderFooter/FooterLeft=$pathname,  $filetime - $filedate, $res\nHeaderFooter/FooterCenter=\n"
        "HeaderFooter/FooterRight=\n" +
        prefixed("TagFont", fontValues("Arial", -13, 800, 0)) + prefixed("ValueFont", fontValues("Arial", -13, 0, 0)) +
        prefixed("NoteFont", fontValues("Arial", -13, 0, 0)) + prefixed("HeaderFont", fontValues("Arial", -8, 0, 0)) +
        prefixed("FooterFont", fontValues("Arial", -8, 0, 255)) +
        "FontColor/NoteColor=0\nFontColor/HeaderColor=0\nFontColor/FooterColor=0\n";
    EXPECT_EQ(dump(*m_store, kGroups), sortedLines(expected));
}

// Values from another program or an edited file are brought into the ranges
// the sheets and the page layout can handle.
TEST_F(PrintSettingsTest, LoadedValuesAreBroughtIntoTheirRanges)
{
    struct Case {
        const char* group;
        const char* name;
        int32_t stored;
        int32_t loaded;
        int32_t (*get)();
    };
    // Numbers outside their range go to the nearest bound: Align 10 becomes 9 and -1 becomes 0.
    // The two flags differ, as any nonzero value counts as 1, so FitToPage -2 gives 1 and not 0.
    // Font heights are not clamped either: 0, or anything beyond 1000 in either direction, brings
    // back that font's default, so -1001 gives -13 for the note font while -1000 is kept. The last
    // two rows show that the clip precision is read under "ClipPrecisiont" and not under the
    // regular spelling.
    const Case cases[] = {
        {"PrintOnePage", "Copy", 0, 1, [] { return g_PrintSettings.printOne.copy; }},
        {"PrintOnePage", "Copy", 10000, 9999, [] { return g_PrintSettings.printOne.copy; }},
        {"PrintOnePage", "Scale", -5, 1, [] { return g_PrintSettings.printOne.scale; }},
        {"PrintOnePage", "Scale", 20000, 9999, [] { return g_PrintSettings.printOne.scale; }},
        {"PrintOnePage", "Align", 9, 9, [] { return g_PrintSettings.printOne.align; }},
        {"PrintOnePage", "Align", 10, 9, [] { return g_PrintSettings.printOne.align; }},
        {"PrintOnePage", "Align", -1, 0, [] { return g_PrintSettings.printOne.align; }},
        {"PrintOnePage", "Preview", 3, 2, [] { return g_PrintSettings.printOne.preview; }},
        {"PrintOnePage", "NoteLoc", 2, 1, [] { return g_PrintSettings.printOne.noteLoc; }},
        {"PrintOnePage", "NoteStyle", -1, 0, [] { return g_PrintSettings.printOne.noteStyle; }},
        {"PrintOnePage", "NoteAlign", 3, 2, [] { return g_PrintSettings.printOne.noteAlign; }},
        {"PrintOnePage", "PixelPerfect", 7, 1, [] { return g_PrintSettings.printOne.pixelPerfect; }},
        {"PrintOnePage", "FitToPage", -2, 1, [] { return g_PrintSettings.printOne.fitToPage; }},
        {"PrintAllPage", "Copy", 0, 1, [] { return g_PrintSettings.printAll.copy; }},
        {"PrintAllPage", "Scale", 10000, 9999, [] { return g_PrintSettings.printAll.scale; }},
        {"PrintAllPage", "Align", 12, 9, [] { return g_PrintSettings.printAll.align; }},
        {"PrintAllPage", "Preview", -1, 0, [] { return g_PrintSettings.printAll.preview; }},
        {"PrintAllPage", "Column", 0, 1, [] { return g_PrintSettings.printAll.column; }},
        {"PrintAllPage", "Column", 21, 20, [] { return g_PrintSettings.printAll.column; }},
        {"PrintAllPage", "Rows", -3, 1, [] { return g_PrintSettings.printAll.rows; }},
        {"PrintAllPage", "Rows", 500, 20, [] { return g_PrintSettings.printAll.rows; }},
        {"HeaderFont", "Height", 0, -8, [] { return g_PrintSettings.headerFont.lfHeight; }},
        {"FooterFont", "Height", 1001, -8, [] { return g_PrintSettings.footerFont.lfHeight; }},
        {"NoteFont", "Height", -1001, -13, [] { return g_PrintSettings.noteFont.lfHeight; }},
        {"NoteFont", "Height", -1000, -1000, [] { return g_PrintSettings.noteFont.lfHeight; }},
        {"TagFont", "Height", 1000, 1000, [] { return g_PrintSettings.tagFont.lfHeight; }},
        {"FooterFont", "Italic", 256, 0, [] { return int32_t(g_PrintSettings.footerFont.lfItalic); }},
        {"NoteFont", "ClipPrecisiont", 2, 2, [] { return int32_t(g_PrintSettings.noteFont.lfClipPrecision); }},
        {"NoteFont", "ClipPrecision", 2, 0, [] { return int32_t(g_PrintSettings.noteFont.lfClipPrecision); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.name + "=" + std::to_string(c.stored));
        // A new store for each case holds just the one value under test, so an earlier row cannot
        // influence a later one.
        auto store = platform::SettingsStore::inMemory();
        store->writeInt(c.group, c.name, c.stored);
        loadAll(*store);
        EXPECT_EQ(c.get(), c.loaded);
    }
}

// The limit matches LOGFONT on Windows, whose face name has room for 32 characters including the
// terminating null.
TEST_F(PrintSettingsTest, ALongFaceNameIsCutTo31Characters)
{
    m_store->writeString("NoteFont", "FaceName", QString(40, u'x'));
    loadAll(*m_store);
    EXPECT_EQ(g_PrintSettings.noteFont.faceName(), QString(31, u'x'));
}

// What the sheets and font buttons save comes back unchanged at the next start.
TEST_F(PrintSettingsTest, SavedValuesLoadUnchanged)
{
    PrintSettings& s = g_PrintSettings;
    // The values lie within the loading limits, or clamping would change them, and differ from the
    // defaults, so a value lost on the way would show. Align 9, for example, is the upper bound,
    // while the default is 4.
    s.printOne = {3, 12, 250, 1, 9, 0, 2, 1, 1, 2, 0, 0, 0, 1, 1};
    s.printAll = {4, 80, 1, 7, 0, 3, 5, 0, 1};
    s.headerFooter = {"a", "b", "c", "$pathname", "e", "f"};
    s.noteFont.lfHeight = -20;
    s.noteFont.setFaceName(u"DejaVu Sans");
    s.headerFont.lfWeight = 700;
    s.footerFont.lfUnderline = 1;
    s.colors = {0x0000ff, 0x00ff00, 0xff0000};
    const PrintSettings saved = s;
    saveAll(*m_store);

    // Clears the settings in memory, so that what is checked below can only have come from the
    // store.
    g_PrintSettings = PrintSettings();
    loadAll(*m_store);
    // Saving what was just loaded must leave the store as it was. This covers the values that have
    // no check of their own below; a value altered by loading would be written back changed.
    const std::string before = dump(*m_store, kGroups);
    saveAll(*m_store);
    EXPECT_EQ(dump(*m_store, kGroups), before);
    EXPECT_EQ(g_PrintSettings.printOne.align, 9);
    EXPECT_EQ(g_PrintSettings.printAll.rows, 5);
    EXPECT_EQ(g_PrintSettings.headerFooter.footerLeft, "$pathname");
    EXPECT_TRUE(g_PrintSettings.noteFont == saved.noteFont);
    EXPECT_TRUE(g_PrintSettings.headerFont == saved.headerFont);
    EXPECT_TRUE(g_PrintSettings.footerFont == saved.footerFont);
    EXPECT_EQ(g_PrintSettings.colors.headerColor, 0x00ff00u);
}

}  // namespace
