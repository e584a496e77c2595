#include "settings/ClockSettings.h"

#include "platform/settings/SettingsStore.h"

ClockSettings g_ClockSettings;

void ClockSettings::load(const platform::SettingsStore& s)
{
    clockOrder = s.readIntInRange("Clock", "ClockOrder", 1, 0, 1);
    time = 0;
    date = 0;
    ampm = s.readInt("Clock", "Ampm", 1);
    century = s.readInt("Clock", "Century", 0);
    hour = s.readIntInRange("Clock", "Hour", 0, 0, 1);
    mdy = s.readIntInRange("Clock", "MDY", 0, 0, 2);
    month = s.readInt("Clock", "Month", 0);
    second = s.readInt("Clock", "Second", 1);
    separator = s.readIntInRange("Clock", "Separator", 0, 0, 3);
    upperCase = s.readInt("Clock", "UpperCase", 1);
    wday = s.readInt("Clock", "Wday", 0);
    abbrev = s.readInt("Clock", "Abbrev", 0);
    color = platform::COLORREF(s.readInt("Clock", "Color", 0xFFFFFF));
    hideClock = s.readInt("Clock", "HideClock", 1);
    onDialogBox = s.readInt("Clock", "OnDialogBox", 0);
}

void ClockSettings::save(platform::SettingsStore& s) const
{
    s.writeInt("Clock", "ClockOrder", clockOrder);
    s.writeInt("Clock", "Time", time);
    s.writeInt("Clock", "Date", date);
    s.writeInt("Clock", "Ampm", ampm);
    s.writeInt("Clock", "Century", century);
    s.writeInt("Clock", "Hour", hour);
    s.writeInt("Clock", "MDY", mdy);
    s.writeInt("Clock", "Month", month);
    s.writeInt("Clock", "Second", second);
    s.writeInt("Clock", "Separator", separator);
    s.writeInt("Clock", "UpperCase", upperCase);
    s.writeInt("Clock", "Wday", wday);
    s.writeInt("Clock", "Abbrev", abbrev);
    s.writeInt("Clock", "Color", int32_t(color));
    s.writeInt("Clock", "HideClock", hideClock);
    s.writeInt("Clock", "OnDialogBox", onDialogBox);
}

void LoadClockSettings(const platform::SettingsStore& store)
{
    g_ClockSettings.load(store);
}

void SaveClockSettings(platform::SettingsStore& store)
{
    g_ClockSettings.save(store);
}
