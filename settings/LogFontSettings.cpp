/*
 * Reads and writes a font as separate values in a group the caller names. Both directions build
 * the same table, so the stored names and field types cannot drift apart between them.
 */
#include "settings/LogFontSettings.h"

#include "settings/SettingsTable.h"

namespace {

using platform::LOGFONTW;

// Fonts are kept in groups of their own, one table shape for all of them.
SettingsTable<LOGFONTW> table(const QString& group)
{
    // Built anew on each call because the group varies, unlike a static table tied to one group.
    // The names are the storage format: respelling one, even "ClipPrecisiont", would lose the
    // values already stored under it.
    return SettingsTable<LOGFONTW>(group)
        .integer("Height", &LOGFONTW::lfHeight)
        .integer("Width", &LOGFONTW::lfWidth)
        .integer("Escapement", &LOGFONTW::lfEscapement)
        .integer("Orientation", &LOGFONTW::lfOrientation)
        .integer("Weight", &LOGFONTW::lfWeight)
        .integer("Italic", &LOGFONTW::lfItalic)
        .integer("Underline", &LOGFONTW::lfUnderline)
        .integer("StrikeOut", &LOGFONTW::lfStrikeOut)
        .integer("CharSet", &LOGFONTW::lfCharSet)
        .integer("OutPrecision", &LOGFONTW::lfOutPrecision)
        .integer("ClipPrecisiont", &LOGFONTW::lfClipPrecision)
        .integer("Quality", &LOGFONTW::lfQuality)
        .integer("PitchAndFamily", &LOGFONTW::lfPitchAndFamily)
        .text(
            "FaceName", [](const LOGFONTW& f) { return f.faceName(); },
            [](LOGFONTW& f, const QString& face) { f.setFaceName(face); });
}

}  // namespace

LOGFONTW ReadLogFont(const platform::SettingsStore& s, const QString& group, const LOGFONTW& defaults)
{
    LOGFONTW f;
    table(group).load(s, f, defaults);
    return f;
}

// Does not sync; that is left to the caller.
void WriteLogFont(platform::SettingsStore& s, const QString& group, const LOGFONTW& f)
{
    table(group).save(s, f);
}
