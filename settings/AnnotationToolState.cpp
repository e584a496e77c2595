#include "settings/AnnotationToolState.h"

#include "platform/settings/SettingsStore.h"
#include "settings/LogFontSettings.h"

AnnotationToolState g_AnnotationToolState;
int32_t g_nParaAlign = 3;
int32_t g_nVertAlign = 1;
platform::LOGFONTW g_lfAnnotationFont = AnnotationToolState::defaultFont();
int32_t g_nLabelStyle = 0;

namespace {

uint8_t byteFlag(const platform::SettingsStore& s, const char* name, int32_t def)
{
    return s.readInt("RunState", name, def) != 0 ? 1 : 0;
}

platform::COLORREF color(const platform::SettingsStore& s, const char* name, platform::COLORREF def)
{
    return platform::COLORREF(s.readInt("RunState", name, int32_t(def)));
}

}  // namespace

AnnotationToolState::AnnotationToolState()
    : font(defaultFont())
{
}

platform::LOGFONTW AnnotationToolState::defaultFont()
{
    platform::LOGFONTW f;
    f.lfHeight = -18;
    f.setFaceName(u"Arial");
    return f;
}

void AnnotationToolState::load(const platform::SettingsStore& s)
{
    const AnnotationToolState d;
    ribbonTool = s.readIntInRange("RunState", "RibbonTool", d.ribbonTool, -1, 7);
    showFont = s.readInt("RunState", "ShowFont", d.showFont);
    highlightNumber = s.readIntInRange("RunState", "HighlightNumber", d.highlightNumber, 0, 23);
    drawStyle = s.readIntInRange("RunState", "DrawStyle", d.drawStyle, 0, 14);
    drawLineWidth = s.readInt("RunState", "DrawLineWidth", d.drawLineWidth);
    drawLineStyle = s.readInt("RunState", "DrawLineStyle", d.drawLineStyle);
    drawLineShadow = byteFlag(s, "DrawLineShadow", d.drawLineShadow);
    drawTextShadow = byteFlag(s, "DrawTextShadow", d.drawTextShadow);
    drawLineColor = color(s, "DrawLineColor", d.drawLineColor);
    calloutStyle = s.readIntInRange("RunState", "CalloutStyle", d.calloutStyle, 0, 19);
    calloutShadow = byteFlag(s, "CalloutShadow", d.calloutShadow);
    calloutTailStyle = s.readInt("RunState", "CalloutTailStyle", d.calloutTailStyle);
    calloutLineWidth = s.readInt("RunState", "CalloutLineWidth", d.calloutLineWidth);
    calloutLineColor = color(s, "CalloutLineColor", d.calloutLineColor);
    calloutFillColor1 = color(s, "CalloutFillColor1", d.calloutFillColor1);
    calloutFillColor2 = color(s, "CalloutFillColor2", d.calloutFillColor2);
    labelStyle = s.readIntInRange("RunState", "LabelStyle", d.labelStyle, 0, 5);
    labelShadow = byteFlag(s, "LabelShadow", d.labelShadow);
    labelLineWidth = s.readInt("RunState", "LabelLineWidth", d.labelLineWidth);
    labelLineColor = color(s, "LabelLineColor", d.labelLineColor);
    fontColor = color(s, "FontColor", d.fontColor);
    fontSize = s.readIntInRange("RunState", "FontSize", d.fontSize, 0, 15);
    font = ReadLogFont(s, "Annotate", defaultFont());
}

void AnnotationToolState::save(platform::SettingsStore& s) const
{
    s.writeInt("RunState", "RibbonTool", ribbonTool);
    s.writeInt("RunState", "ShowFont", showFont);
    s.writeInt("RunState", "HighlightNumber", highlightNumber);
    s.writeInt("RunState", "DrawStyle", drawStyle);
    s.writeInt("RunState", "DrawLineWidth", drawLineWidth);
    s.writeInt("RunState", "DrawLineStyle", drawLineStyle);
    s.writeInt("RunState", "DrawLineShadow", drawLineShadow);
    s.writeInt("RunState", "DrawTextShadow", drawTextShadow);
    s.writeInt("RunState", "DrawLineColor", int32_t(drawLineColor));
    s.writeInt("RunState", "CalloutStyle", calloutStyle);
    s.writeInt("RunState", "CalloutShadow", calloutShadow);
    s.writeInt("RunState", "CalloutTailStyle", calloutTailStyle);
    s.writeInt("RunState", "CalloutLineWidth", calloutLineWidth);
    s.writeInt("RunState", "CalloutLineColor", int32_t(calloutLineColor));
    s.writeInt("RunState", "CalloutFillColor1", int32_t(calloutFillColor1));
    s.writeInt("RunState", "CalloutFillColor2", int32_t(calloutFillColor2));
    s.writeInt("RunState", "LabelStyle", labelStyle);
    s.writeInt("RunState", "LabelShadow", labelShadow);
    s.writeInt("RunState", "LabelLineWidth", labelLineWidth);
    s.writeInt("RunState", "LabelLineColor", int32_t(labelLineColor));
    s.writeInt("RunState", "FontColor", int32_t(fontColor));
    s.writeInt("RunState", "FontSize", fontSize);
    WriteLogFont(s, "Annotate", font);
}

void LoadAnnotationToolState(const platform::SettingsStore& store)
{
    g_AnnotationToolState.load(store);
    g_nParaAlign = store.readIntInRange("CalloutEffects", "ParaAlign", 3, 1, 3);
    g_nVertAlign = store.readIntInRange("CalloutEffects", "VertAlign", 1, 0, 2);
    g_lfAnnotationFont = g_AnnotationToolState.font;
    g_nLabelStyle = g_AnnotationToolState.labelStyle;
}

void SaveAnnotationToolState(platform::SettingsStore& store)
{
    g_AnnotationToolState.save(store);
    store.writeInt("CalloutEffects", "ParaAlign", g_nParaAlign);
    store.writeInt("CalloutEffects", "VertAlign", g_nVertAlign);
    store.sync();
}
