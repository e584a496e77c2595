/*
 * Maps one settings object to the store through two tables that share a group. The canvas table
 * serves both load and save of the object, while the style table is used just for writing. Loading
 * therefore leaves the style fields as they are in memory, and SaveAnnotationDefaults writes them
 * without touching the canvas values.
 */
#include "settings/AnnotationSettings.h"

#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

AnnotationSettings g_AnnotationSettings;

namespace {

using Table = SettingsTable<AnnotationSettings>;

const QString kGroup = QString::fromLatin1(groups::kAnnotate);

const Table& canvasTable()
{
    // Built on the first call and then shared; each entry ties a stored name to a field, with the
    // allowed range where one is given.
    static const auto t = Table(kGroup)
                              .integer("CanvasColor", &AnnotationSettings::canvasColor)
                              .integer("LabelSize", &AnnotationSettings::labelSize, 10, 800)
                              .integer("LabelStyle", &AnnotationSettings::labelStyle, 0, 5)
                              .integer("HandleColor", &AnnotationSettings::handleColor);
    return t;
}

// The current style for new objects: written, never read back at start-up.
const Table& styleTable()
{
    static const auto t = Table(kGroup)
                              .integer("LineColor", &AnnotationSettings::lineColor)
                              .integer("FillColor", &AnnotationSettings::fillColor)
                              .integer("GradColor", &AnnotationSettings::gradColor)
                              .integer("LineWidth", &AnnotationSettings::lineWidth)
                              .integer("LineEndStyle", &AnnotationSettings::lineEndStyle);
    return t;
}

}  // namespace

void AnnotationSettings::load(const platform::SettingsStore& s)
{
    canvasTable().load(s, *this);
}

void AnnotationSettings::save(platform::SettingsStore& s) const
{
    // Leaves out the style fields and doesn't sync the store.
    canvasTable().save(s, *this);
}

void LoadAnnotationSettings(const platform::SettingsStore& store)
{
    g_AnnotationSettings.load(store);
}

void SaveAnnotationDefaults(platform::SettingsStore& store)
{
    styleTable().save(store, g_AnnotationSettings);
    store.sync();
}
