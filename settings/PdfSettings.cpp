#include "settings/PdfSettings.h"

#include "platform/settings/SettingsStore.h"

PdfSettings g_PdfSettings;

void PdfSettings::load(const platform::SettingsStore& s)
{
    scale = s.readIntInRange("PDF", "Scale", 100, 1, 9999);
    center = s.readInt("PDF", "Center", 0);
    paper = s.readInt("PDF", "Paper", 2);
    orientation = s.readInt("PDF", "Orientation", 1);
    fitPage = s.readInt("PDF", "FitPage", 0);
    topMargin = s.readInt("PDF", "TopMargin", 36);
    leftMargin = s.readInt("PDF", "LeftMargin", 36);
}

void PdfSettings::save(platform::SettingsStore& s) const
{
    s.writeInt("PDF", "Scale", scale);
    s.writeInt("PDF", "Center", center);
    s.writeInt("PDF", "Paper", paper);
    s.writeInt("PDF", "Orientation", orientation);
    s.writeInt("PDF", "FitPage", fitPage);
    s.writeInt("PDF", "TopMargin", topMargin);
    s.writeInt("PDF", "LeftMargin", leftMargin);
}

void LoadPdfSettings(const platform::SettingsStore& store)
{
    g_PdfSettings.load(store);
}

void SavePdfSettings(platform::SettingsStore& store)
{
    g_PdfSettings.save(store);
    store.sync();
}
