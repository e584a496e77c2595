/*
 * Moves the print options between g_PrintSettings and the settings store. A table per group pairs
 * store keys with struct fields, and load and save use the same table, so keys and ranges cannot
 * drift apart. Fonts go through ReadLogFont and WriteLogFont instead, with defaults by group from
 * DefaultPrintFont. LoadPrintSettings and LoadPrintFonts fill different fields, so both must run
 * before the whole struct reflects the store. The save functions write what g_PrintSettings holds
 * at that moment, so a caller changes the struct first.
 */
#include "printing/PrintSettings.h"

#include "platform/core/StringTable.h"
#include "settings/LogFontSettings.h"
#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

PrintSettings g_PrintSettings;

namespace {

constexpr uint32_t kHeaderRightText = 4343;
constexpr uint32_t kFooterLeftText = 4344;
constexpr uint32_t kDefaultFaceText = 4336;
const QString kProgramTitle = QStringLiteral("Quorvane");

// The group names as QString, so that DefaultPrintFont can compare them with its argument and
// loading and saving pass the same group.
const QString kTagFont = QString::fromLatin1(groups::kTagFont);
const QString kValueFont = QString::fromLatin1(groups::kValueFont);
const QString kNoteFont = QString::fromLatin1(groups::kNoteFont);
const QString kHeaderFont = QString::fromLatin1(groups::kHeaderFont);
const QString kFooterFont = QString::fromLatin1(groups::kFooterFont);

// A height beyond this is no font a page can print.
constexpr int32_t kMaxFontHeight = 1000;

const SettingsTable<PrintOneSettings>& printOneTable()
{
    using S = PrintOneSettings;
    // Built on the first call and kept for later ones. A field added to PrintOneSettings needs a
    // row here, or it is neither read nor written. The numbers in a row are its lowest and highest
    // value; Align admits 9, a code that AlignOnPage places like 0.
    static const auto t = SettingsTable<S>(groups::kPrintOnePage)
                              .integer("CurrentPage", &S::currentPage)
                              .integer("Copy", &S::copy, 1, 9999)
                              .integer("Scale", &S::scale, 1, 9999)
                              .integer("Color", &S::color)
                              .integer("Align", &S::align, 0, 9)
                              .integer("Orient", &S::orient)
                              .integer("Preview", &S::preview, 0, 2)
                              .integer("NoteLoc", &S::noteLoc, 0, 1)
                              .integer("NoteStyle", &S::noteStyle, 0, 1)
                              .integer("NoteAlign", &S::noteAlign, 0, 2)
                              .integer("NoteWithImage", &S::noteWithImage)
                              .integer("HeaderWithImage", &S::headerWithImage)
                              .integer("FooterWithImage", &S::footerWithImage)
                              .flag("PixelPerfect", &S::pixelPerfect)
                              .flag("FitToPage", &S::fitToPage);
    return t;
}

const SettingsTable<PrintAllSettings>& printAllTable()
{
    using S = PrintAllSettings;
    // Copy, Scale and Align have the same keys and ranges as in the print-one table but lie in
    // another group, so the two sheets keep separate values. Column and Rows allow grids from a
    // single cell up to 20 x 20 = 400.
    static const auto t = SettingsTable<S>(groups::kPrintAllPage)
                              .integer("Copy", &S::copy, 1, 9999)
                              .integer("Scale", &S::scale, 1, 9999)
                              .integer("Color", &S::color)
                              .integer("Align", &S::align, 0, 9)
                              .integer("Orient", &S::orient)
                              .integer("Column", &S::column, 1, 20)
                              .integer("Rows", &S::rows, 1, 20)
                              .integer("Preview", &S::preview, 0, 2)
                              .integer("ShowGrid", &S::showGrid);
    return t;
}

const SettingsTable<HeaderFooterTexts>& headerFooterTable()
{
    using S = HeaderFooterTexts;
    static const auto t = SettingsTable<S>(groups::kHeaderFooter)
                              .text("HeaderLeft", &S::headerLeft)
                              .text("HeaderCenter", &S::headerCenter)
                              .text("HeaderRight", &S::headerRight)
                              .text("FooterLeft", &S::footerLeft)
                              .text("FooterCenter", &S::footerCenter)
                              .text("FooterRight", &S::footerRight);
    return t;
}

const SettingsTable<PrintFontColors>& colorTable()
{
    using S = PrintFontColors;
    static const auto t = SettingsTable<S>(groups::kFontColor)
                              .integer("NoteColor", &S::noteColor)
                              .integer("HeaderColor", &S::headerColor)
                              .integer("FooterColor", &S::footerColor);
    return t;
}

platform::LOGFONTW loadFont(const platform::SettingsStore& store, const QString& group)
{
    const platform::LOGFONTW defaults = DefaultPrintFont(group);
    platform::LOGFONTW font = ReadLogFont(store, group, defaults);
    // Only the height is checked; the other fields stay as read. 1000 and -1000 pass, while 0 or
    // 1001 give way to the group's default height.
    if (font.lfHeight == 0 || font.lfHeight > kMaxFontHeight || font.lfHeight < -kMaxFontHeight)
        font.lfHeight = defaults.lfHeight;
    return font;
}

}  // namespace

HeaderFooterTexts HeaderFooterTexts::defaults()
{
    HeaderFooterTexts texts;
    // The program title replaces the place marker in the loaded text. The texts not set here stay
    // empty, and printBand draws nothing for those.
    texts.headerRight = platform::LoadString(kHeaderRightText).arg(kProgramTitle);
    texts.footerLeft = platform::LoadString(kFooterLeftText);
    return texts;
}

platform::LOGFONTW DefaultPrintFont(const QString& group)
{
    platform::LOGFONTW font;
    // Header and footer get height -8, the tag, value and note fonts -13. A negative LOGFONT
    // height means the character height without the internal leading; PrintLineHeight takes its
    // absolute value. An unknown group name gets -13 with neither the bold weight nor italics.
    const bool pageText = group == kHeaderFont || group == kFooterFont;
    font.lfHeight = pageText ? -8 : -13;
    if (group == kTagFont)
        font.lfWeight = 800;
    if (group == kFooterFont)
        font.lfItalic = 255;
    font.setFaceName(platform::LoadString(kDefaultFaceText));
    return font;
}

void LoadPrintSettings(const platform::SettingsStore& store)
{
    printOneTable().load(store, g_PrintSettings.printOne);
    printAllTable().load(store, g_PrintSettings.printAll);
    // The default texts are built for this call and not taken from g_PrintSettings, so texts
    // already changed there do not serve as defaults.
    headerFooterTable().load(store, g_PrintSettings.headerFooter, HeaderFooterTexts::defaults());
}

void LoadPrintFonts(const platform::SettingsStore& store)
{
    g_PrintSettings.tagFont = loadFont(store, kTagFont);
    g_PrintSettings.valueFont = loadFont(store, kValueFont);
    g_PrintSettings.noteFont = loadFont(store, kNoteFont);
    g_PrintSettings.headerFont = loadFont(store, kHeaderFont);
    g_PrintSettings.footerFont = loadFont(store, kFooterFont);
    colorTable().load(store, g_PrintSettings.colors);
}

void SavePrintOneSettings(platform::SettingsStore& store)
{
    printOneTable().save(store, g_PrintSettings.printOne);
    store.sync();
}

void SaveHeaderFooterText(platform::SettingsStore& store)
{
    headerFooterTable().save(store, g_PrintSettings.headerFooter);
    store.sync();
}

void SavePrintAllSettings(platform::SettingsStore& store)
{
    printAllTable().save(store, g_PrintSettings.printAll);
    store.sync();
}

void SaveHeaderFont(platform::SettingsStore& store)
{
    WriteLogFont(store, kHeaderFont, g_PrintSettings.headerFont);
    store.sync();
}

void SaveFooterFont(platform::SettingsStore& store)
{
    WriteLogFont(store, kFooterFont, g_PrintSettings.footerFont);
    store.sync();
}

void SaveNoteFont(platform::SettingsStore& store)
{
    // Writes the font alone: the note's colour is in the FontColor group and needs
    // SavePrintFontColors as well. The same holds for the header and footer fonts.
    WriteLogFont(store, kNoteFont, g_PrintSettings.noteFont);
    store.sync();
}

void SavePrintFontColors(platform::SettingsStore& store)
{
    // The three colours share one group, so changing one writes all of them.
    colorTable().save(store, g_PrintSettings.colors);
    store.sync();
}
