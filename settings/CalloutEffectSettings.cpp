/*
 * Keeps the callout shadow in memory as fractions and radians, and in the store as percent and
 * degrees, with the table converting between them. Two fields are outside the table and are reset
 * by each load.
 */
#include "settings/CalloutEffectSettings.h"

#include "settings/SettingsConversions.h"
#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

CalloutEffectSettings g_CalloutEffectSettings;

namespace {

const SettingsTable<CalloutEffectSettings>& table()
{
    // The ranges are in stored units: an opacity of 0.75 is kept as 75, within 1 to 100.
    static const auto t = SettingsTable<CalloutEffectSettings>(groups::kCalloutEffects)
                              .percent("Opacity", &CalloutEffectSettings::opacity, 1, 100)
                              .degrees("Angle", &CalloutEffectSettings::angle, 0, 360)
                              .percent("DspOpacity", &CalloutEffectSettings::dspOpacity, 1, 100)
                              .integer("Distance", &CalloutEffectSettings::distance, 0, 20)
                              .integer("Size", &CalloutEffectSettings::size, 0, 20);
    return t;
}

}  // namespace

CalloutEffectSettings::CalloutEffectSettings()
{
    // Replaces the 0 of the member initialiser: the default is 315 degrees, about 5.5 radians.
    angle = AngleToRadians(315);
}

void CalloutEffectSettings::load(const platform::SettingsStore& s)
{
    table().load(s, *this);
    // Set after the table load, so values changed at run time don't survive a reload.
    flag = 1;
    reserved = 0;
}

void CalloutEffectSettings::save(platform::SettingsStore& s) const
{
    table().save(s, *this);
}

void LoadCalloutEffectSettings(const platform::SettingsStore& store)
{
    g_CalloutEffectSettings.load(store);
}
