/*
 * Loads and saves the state of the annotation tools, which lives partly in g_AnnotationToolState
 * and partly in separate globals. Loading fills the object first, then reads the callout
 * alignment, and then copies the alignment, font and label style into the globals. Saving takes
 * the alignment from its globals but the font and label style from the object, so the two copies
 * of those have different roles. The stored values are spread over three groups.
 */
#include "settings/AnnotationToolState.h"

#include "settings/LogFontSettings.h"
#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

namespace {

// The callout text alignment (group CalloutEffects), held process-wide for the editor.
struct CalloutAlignment {
    // The member order matters: saving builds this struct from a braced list, para first and vert
    // second.
    int32_t para = 3;
    int32_t vert = 1;
};

}  // namespace

AnnotationToolState g_AnnotationToolState;
// The start values come from the struct's own defaults, so globals and table can't drift apart
// before the first load.
int32_t g_nParaAlign = CalloutAlignment().para;
int32_t g_nVertAlign = CalloutAlignment().vert;
platform::LOGFONTW g_lfAnnotationFont = AnnotationToolState::defaultFont();
int32_t g_nLabelStyle = 0;

namespace {

using Table = SettingsTable<AnnotationToolState>;

const Table& table()
{
    // The ranges mirror the number of choices: 0 to 23 for 24 highlight numbers, 0 to 15 for 16
    // font sizes. The ribbon tool starts at -1 so that having no tool can be stored as well.
    static const auto t = Table(groups::kRunState)
                              .integer("RibbonTool", &AnnotationToolState::ribbonTool, -1, 7)
                              .integer("ShowFont", &AnnotationToolState::showFont)
                              .integer("HighlightNumber", &AnnotationToolState::highlightNumber, 0, 23)
                              .integer("DrawStyle", &AnnotationToolState::drawStyle, 0, 14)
                              .integer("DrawLineWidth", &AnnotationToolState::drawLineWidth)
                              .integer("DrawLineStyle", &AnnotationToolState::drawLineStyle)
                              .flag("DrawLineShadow", &AnnotationToolState::drawLineShadow)
                              .flag("DrawTextShadow", &AnnotationToolState::drawTextShadow)
                              .integer("DrawLineColor", &AnnotationToolState::drawLineColor)
                              .integer("CalloutStyle", &AnnotationToolState::calloutStyle, 0, 19)
                              .flag("CalloutShadow", &AnnotationToolState::calloutShadow)
                              .integer("CalloutTailStyle", &AnnotationToolState::calloutTailStyle)
                              .integer("CalloutLineWidth", &AnnotationToolState::calloutLineWidth)
                              .integer("CalloutLineColor", &AnnotationToolState::calloutLineColor)
                              .integer("CalloutFillColor1", &AnnotationToolState::calloutFillColor1)
                              .integer("CalloutFillColor2", &AnnotationToolState::calloutFillColor2)
                              .integer("LabelStyle", &AnnotationToolState::labelStyle, 0, 5)
                              .flag("LabelShadow", &AnnotationToolState::labelShadow)
                              .integer("LabelLineWidth", &AnnotationToolState::labelLineWidth)
                              .integer("LabelLineColor", &AnnotationToolState::labelLineColor)
                              .integer("FontColor", &AnnotationToolState::fontColor)
                              .integer("FontSize", &AnnotationToolState::fontSize, 0, 15);
    return t;
}

const QString kFontGroup = QString::fromLatin1(groups::kAnnotate);

// Shares its group with the callout shadow settings; the value names differ, so neither table
// overwrites the other's values.
const SettingsTable<CalloutAlignment>& alignmentTable()
{
    static const auto t = SettingsTable<CalloutAlignment>(groups::kCalloutEffects)
                              .integer("ParaAlign", &CalloutAlignment::para, 1, 3)
                              .integer("VertAlign", &CalloutAlignment::vert, 0, 2);
    return t;
}

}  // namespace

AnnotationToolState::AnnotationToolState() : font(defaultFont()) {}

platform::LOGFONTW AnnotationToolState::defaultFont()
{
    platform::LOGFONTW f;
    // A negative LOGFONT height means the height of the characters themselves, without the
    // internal leading: here 18 units.
    f.lfHeight = -18;
    f.setFaceName(u"Arial");
    return f;
}

void AnnotationToolState::load(const platform::SettingsStore& s)
{
    table().load(s, *this);
    // The font isn't part of the table: it takes several values, kept in the group Annotate, with
    // the default font passed as the fallback.
    font = ReadLogFont(s, kFontGroup, defaultFont());
}

void AnnotationToolState::save(platform::SettingsStore& s) const
{
    table().save(s, *this);
    WriteLogFont(s, kFontGroup, font);
}

void LoadAnnotationToolState(const platform::SettingsStore& store)
{
    g_AnnotationToolState.load(store);
    // A local object carries the values because the table works on members, while the editor reads
    // plain globals.
    CalloutAlignment alignment;
    alignmentTable().load(store, alignment);
    g_nParaAlign = alignment.para;
    g_nVertAlign = alignment.vert;
    // Copied after the load above, or the globals would still hold the previous font and label
    // style.
    g_lfAnnotationFont = g_AnnotationToolState.font;
    g_nLabelStyle = g_AnnotationToolState.labelStyle;
}

void SaveAnnotationToolState(platform::SettingsStore& store)
{
    g_AnnotationToolState.save(store);
    // The alignment is taken from the globals, so changes the editor makes there are stored.
    alignmentTable().save(store, {g_nParaAlign, g_nVertAlign});
    store.sync();
}
