/*
 * Keeps the PDF page options in a global struct and carries them to and from the store through one
 * table that both load and save use.
 */
#include "settings/PdfSettings.h"

#include "settings/SettingsTable.h"

PdfSettings g_PdfSettings;

namespace {

const SettingsTable<PdfSettings>& table()
{
    // Scale alone is bounded here. Paper and Orientation need no range, since their other values
    // also have a meaning: Letter and landscape.
    static const auto t = SettingsTable<PdfSettings>("PDF")
                              .integer("Scale", &PdfSettings::scale, 1, 9999)
                              .integer("Center", &PdfSettings::center)
                              .integer("Paper", &PdfSettings::paper)
                              .integer("Orientation", &PdfSettings::orientation)
                              .integer("FitPage", &PdfSettings::fitPage)
                              .integer("TopMargin", &PdfSettings::topMargin)
                              .integer("LeftMargin", &PdfSettings::leftMargin);
    return t;
}

}  // namespace

void PdfSettings::load(const platform::SettingsStore& s)
{
    table().load(s, *this);
}

void PdfSettings::save(platform::SettingsStore& s) const
{
    table().save(s, *this);
}

void LoadPdfSettings(const platform::SettingsStore& store)
{
    g_PdfSettings.load(store);
}

// Writes the global as it stands, so the new choices must be in g_PdfSettings before the call.
void SavePdfSettings(platform::SettingsStore& store)
{
    g_PdfSettings.save(store);
    store.sync();
}
