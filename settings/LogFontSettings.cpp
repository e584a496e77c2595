#include "settings/LogFontSettings.h"

#include "platform/settings/SettingsStore.h"

platform::LOGFONTW ReadLogFont(const platform::SettingsStore& s, const QString& group,
                               const platform::LOGFONTW& d)
{
    const auto byte = [&](const char* name, uint8_t def) { return uint8_t(s.readInt(group, name, def) & 0xFF); };
    platform::LOGFONTW f;
    f.lfHeight = s.readInt(group, "Height", d.lfHeight);
    f.lfWidth = s.readInt(group, "Width", d.lfWidth);
    f.lfEscapement = s.readInt(group, "Escapement", d.lfEscapement);
    f.lfOrientation = s.readInt(group, "Orientation", d.lfOrientation);
    f.lfWeight = s.readInt(group, "Weight", d.lfWeight);
    f.lfItalic = byte("Italic", d.lfItalic);
    f.lfUnderline = byte("Underline", d.lfUnderline);
    f.lfStrikeOut = byte("StrikeOut", d.lfStrikeOut);
    f.lfCharSet = byte("CharSet", d.lfCharSet);
    f.lfOutPrecision = byte("OutPrecision", d.lfOutPrecision);
    f.lfClipPrecision = byte("ClipPrecisiont", d.lfClipPrecision);
    f.lfQuality = byte("Quality", d.lfQuality);
    f.lfPitchAndFamily = byte("PitchAndFamily", d.lfPitchAndFamily);
    f.setFaceName(s.readString(group, "FaceName", d.faceName()));
    return f;
}

void WriteLogFont(platform::SettingsStore& s, const QString& group, const platform::LOGFONTW& f)
{
    s.writeInt(group, "Height", f.lfHeight);
    s.writeInt(group, "Width", f.lfWidth);
    s.writeInt(group, "Escapement", f.lfEscapement);
    s.writeInt(group, "Orientation", f.lfOrientation);
    s.writeInt(group, "Weight", f.lfWeight);
    s.writeInt(group, "Italic", f.lfItalic);
    s.writeInt(group, "Underline", f.lfUnderline);
    s.writeInt(group, "StrikeOut", f.lfStrikeOut);
    s.writeInt(group, "CharSet", f.lfCharSet);
    s.writeInt(group, "OutPrecision", f.lfOutPrecision);
    s.writeInt(group, "ClipPrecisiont", f.lfClipPrecision);
    s.writeInt(group, "Quality", f.lfQuality);
    s.writeInt(group, "PitchAndFamily", f.lfPitchAndFamily);
    s.writeString(group, "FaceName", f.faceName());
}
