#pragma once

#include "platform/core/LogFont.h"
#include "settings/SettingsGroups.h"

#include <QString>

#include <cstdint>

namespace platform {
class SettingsStore;
}

// The print-one sheet's options (group PrintOnePage).
struct PrintOneSettings {
    int32_t currentPage = 0;
    int32_t copy = 1;     // 1-9999
    int32_t scale = 100;  // percent, 1-9999
    int32_t color = 0;
    int32_t align = 4;    // placement 0-8; a stored 9 acts as 0
    int32_t orient = 1;   // 0 portrait, other landscape
    int32_t preview = 1;  // 0 none, 1 small, 2 large
    int32_t noteLoc = 0;
    int32_t noteStyle = 0;
    int32_t noteAlign = 0;
    int32_t noteWithImage = 1;
    int32_t headerWithImage = 1;
    int32_t footerWithImage = 1;
    int32_t pixelPerfect = 0;
    int32_t fitToPage = 0;
};

// The print-all sheet's options (group PrintAllPage).
struct PrintAllSettings {
    int32_t copy = 1;
    int32_t scale = 100;
    int32_t color = 0;
    int32_t align = 4;
    int32_t orient = 1;
    int32_t column = 2;  // cells across, 1-20
    int32_t rows = 2;    // cells down, 1-20
    int32_t preview = 1;
    int32_t showGrid = 0;
};

// The header and footer texts with their macros unexpanded (group HeaderFooter).
struct HeaderFooterTexts {
    QString headerLeft;
    QString headerCenter;
    QString headerRight;
    QString footerLeft;
    QString footerCenter;
    QString footerRight;

    // The texts of a fresh installation.
    static HeaderFooterTexts defaults();
};

// COLORREF values of the printed texts (group FontColor).
struct PrintFontColors {
    uint32_t noteColor = 0;
    uint32_t headerColor = 0;
    uint32_t footerColor = 0;
};

// The defaults of the five font groups, by group name.
platform::LOGFONTW DefaultPrintFont(const QString& group);

struct PrintSettings {
    PrintOneSettings printOne;
    PrintAllSettings printAll;
    HeaderFooterTexts headerFooter = HeaderFooterTexts::defaults();
    platform::LOGFONTW tagFont = DefaultPrintFont(QString::fromLatin1(groups::kTagFont));
    platform::LOGFONTW valueFont = DefaultPrintFont(QString::fromLatin1(groups::kValueFont));
    platform::LOGFONTW noteFont = DefaultPrintFont(QString::fromLatin1(groups::kNoteFont));
    platform::LOGFONTW headerFont = DefaultPrintFont(QString::fromLatin1(groups::kHeaderFont));
    platform::LOGFONTW footerFont = DefaultPrintFont(QString::fromLatin1(groups::kFooterFont));
    PrintFontColors colors;
};

extern PrintSettings g_PrintSettings;

// Groups PrintOnePage, PrintAllPage and HeaderFooter.
void LoadPrintSettings(const platform::SettingsStore& store);
// The five font groups, then FontColor.
void LoadPrintFonts(const platform::SettingsStore& store);

void SavePrintOneSettings(platform::SettingsStore& store);
void SaveHeaderFooterText(platform::SettingsStore& store);
void SavePrintAllSettings(platform::SettingsStore& store);
void SaveHeaderFont(platform::SettingsStore& store);
void SaveFooterFont(platform::SettingsStore& store);
void SaveNoteFont(platform::SettingsStore& store);
void SavePrintFontColors(platform::SettingsStore& store);
