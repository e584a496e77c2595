#pragma once

#include "platform/core/Color.h"

#include <cstdint>

namespace platform {
class SettingsStore;
}

// How the clock stamp and the program's date and time texts look (group Clock).
struct ClockSettings {
    int32_t clockOrder = 1;  // 1: date before time; 0: time first
    int32_t time = 0;        // the stamp shows the time; off after every start
    int32_t date = 0;        // the stamp shows the date; off after every start
    int32_t ampm = 1;        // 12-hour clock: a blank and "am"/"pm" follow
    int32_t century = 0;     // four-digit year
    int32_t hour = 0;        // 0: 12-hour clock; 1: 24-hour clock
    int32_t mdy = 0;         // date order: 0 month-day-year, 1 day-month-year, 2 year-month-day
    int32_t month = 0;       // the month as its name
    int32_t second = 1;      // the time shows seconds
    int32_t separator = 0;   // 0 "/", 1 "-", 2 ".", 3 a blank
    int32_t upperCase = 1;   // "AM"/"PM"
    int32_t wday = 0;        // the weekday name and ", " before the date
    int32_t abbrev = 0;      // month and weekday names cut to three characters
    platform::COLORREF color = 0xFFFFFF;
    int32_t hideClock = 1;    // kept for the file only
    int32_t onDialogBox = 0;  // kept for the file only

    // Time and Date are not read: the stamp starts off whatever was stored.
    void load(const platform::SettingsStore& store);
    void save(platform::SettingsStore& store) const;
};

extern ClockSettings g_ClockSettings;

void LoadClockSettings(const platform::SettingsStore& store);
// Writes group Clock; the caller syncs the store with the rest of its batch.
void SaveClockSettings(platform::SettingsStore& store);
