/*
 * Ties the frame and scale values to their stored names in one table used for both directions. The
 * free functions apply it to the process-wide record, and the saving one also syncs the store.
 */
#include "settings/FrameSettings.h"

#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

FrameSettings g_FrameSettings;

namespace {

using Table = SettingsTable<FrameSettings>;

const Table& table()
{
    // The two widths are bounded below by 0 and the scale type to 0 or 1, while the colours and
    // scale amounts are given no range here.
    static const auto t = Table(groups::kFrame)
                              .integer("FrameWidth", &FrameSettings::frameWidth, 0, Table::kMax)
                              .integer("MatWidth", &FrameSettings::matWidth, 0, Table::kMax)
                              .integer("FrameColor", &FrameSettings::frameColor)
                              .integer("MatColor", &FrameSettings::matColor)
                              .integer("ScaleType", &FrameSettings::scaleType, 0, 1)
                              .integer("ScaleVert", &FrameSettings::scaleVert)
                              .integer("ScaleHorz", &FrameSettings::scaleHorz);
    return t;
}

}  // namespace

void FrameSettings::load(const platform::SettingsStore& s)
{
    table().load(s, *this);
}

void FrameSettings::save(platform::SettingsStore& s) const
{
    table().save(s, *this);
}

void LoadFrameSettings(const platform::SettingsStore& store)
{
    g_FrameSettings.load(store);
}

void SaveFrameSettings(platform::SettingsStore& store)
{
    g_FrameSettings.save(store);
    // The member save does not sync, so a caller using it directly has to do so.
    store.sync();
}
