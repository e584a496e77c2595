#pragma once

#include "platform/core/Color.h"
#include "platform/core/LogFont.h"

#include <cstdint>

namespace platform {
class SettingsStore;
}

// The ribbon's annotation tool and its styles (group RunState), the callout
// text alignment (group CalloutEffects) and the annotation font (group Annotate).
struct AnnotationToolState {
    int32_t ribbonTool = -1;  // -1 none, 0-7
    int32_t showFont = 0;
    int32_t highlightNumber = 0;  // 0-23
    int32_t drawStyle = 0;        // 0-14
    int32_t drawLineWidth = 2;
    int32_t drawLineStyle = 1;
    uint8_t drawLineShadow = 1;
    uint8_t drawTextShadow = 0;
    platform::COLORREF drawLineColor = 0xFF0000;
    int32_t calloutStyle = 0;  // 0-19
    uint8_t calloutShadow = 1;
    int32_t calloutTailStyle = 1;
    int32_t calloutLineWidth = 1;
    platform::COLORREF calloutLineColor = 0;
    platform::COLORREF calloutFillColor1 = 0xFFFFFF;
    platform::COLORREF calloutFillColor2 = 0xFFCC99;
    int32_t labelStyle = 0;  // 0-5
    uint8_t labelShadow = 1;
    int32_t labelLineWidth = 1;
    platform::COLORREF labelLineColor = 0;
    platform::COLORREF fontColor = 0;
    int32_t fontSize = 5;  // item of the 16 sizes offered

    platform::LOGFONTW font;

    AnnotationToolState();
    static platform::LOGFONTW defaultFont();

    void load(const platform::SettingsStore& store);
    void save(platform::SettingsStore& store) const;
};

extern AnnotationToolState g_AnnotationToolState;
// Held process-wide for the editor: callout text alignment (1 left, 3 centre,
// 2 right; 0 top, 1 middle, 2 bottom), the font of new text, the label style.
extern int32_t g_nParaAlign;
extern int32_t g_nVertAlign;
extern platform::LOGFONTW g_lfAnnotationFont;
extern int32_t g_nLabelStyle;

void LoadAnnotationToolState(const platform::SettingsStore& store);
void SaveAnnotationToolState(platform::SettingsStore& store);
