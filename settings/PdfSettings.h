#pragma once

#include <cstdint>

namespace platform {
class SettingsStore;
}

// The page of a PDF written from an image (group PDF).
struct PdfSettings {
    int32_t scale = 100;  // percent, 1-9999
    int32_t center = 0;
    int32_t paper = 2;        // 0 A4, 1 Legal, other Letter
    int32_t orientation = 1;  // 1 portrait, other landscape
    int32_t fitPage = 0;
    int32_t topMargin = 36;   // points
    int32_t leftMargin = 36;  // points

    void load(const platform::SettingsStore& store);
    void save(platform::SettingsStore& store) const;
};

extern PdfSettings g_PdfSettings;

void LoadPdfSettings(const platform::SettingsStore& store);
// Written when the PDF options dialog closes with OK.
void SavePdfSettings(platform::SettingsStore& store);
