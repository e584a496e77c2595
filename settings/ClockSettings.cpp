/*
 * Maps the clock record onto its stored values through one table that load and save share, so a
 * field listed there is both read and written. LoadClockSettings fills the process-wide record and
 * SaveClockSettings writes it back. Loading ends by clearing the two stamp switches, and saving
 * leaves the sync to the caller.
 */
#include "settings/ClockSettings.h"

#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

ClockSettings g_ClockSettings;

namespace {

const SettingsTable<ClockSettings>& table()
{
    static const auto t = SettingsTable<ClockSettings>(groups::kClock)
                              .integer("ClockOrder", &ClockSettings::clockOrder, 0, 1)
                              .integer("Time", &ClockSettings::time)
                              .integer("Date", &ClockSettings::date)
                              .integer("Ampm", &ClockSettings::ampm)
                              .integer("Century", &ClockSettings::century)
                              .integer("Hour", &ClockSettings::hour, 0, 1)
                              .integer("MDY", &ClockSettings::mdy, 0, 2)
                              .integer("Month", &ClockSettings::month)
                              .integer("Second", &ClockSettings::second)
                              .integer("Separator", &ClockSettings::separator, 0, 3)
                              .integer("UpperCase", &ClockSettings::upperCase)
                              .integer("Wday", &ClockSettings::wday)
                              .integer("Abbrev", &ClockSettings::abbrev)
                              .integer("Color", &ClockSettings::color)
                              .integer("HideClock", &ClockSettings::hideClock)
                              .integer("OnDialogBox", &ClockSettings::onDialogBox);
    return t;
}

}  // namespace

void ClockSettings::load(const platform::SettingsStore& s)
{
    // This has to run before the two resets, because the table covers Time and Date as well: with
    // a stored Time of 1, the assignment below still leaves time at 0.
    table().load(s, *this);
    // The stamp starts off after every start, whatever was stored.
    time = 0;
    date = 0;
}

void ClockSettings::save(platform::SettingsStore& s) const
{
    // Time and Date are written with their current values too, although the next load discards
    // them.
    table().save(s, *this);
}

void LoadClockSettings(const platform::SettingsStore& store)
{
    g_ClockSettings.load(store);
}

void SaveClockSettings(platform::SettingsStore& store)
{
    g_ClockSettings.save(store);
}
