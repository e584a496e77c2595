#pragma once

#include <QString>

#include <ctime>

struct ClockSettings;

// The program's date and time texts. Nothing comes from the desktop's regional
// settings: names come from the string table, separators, orders and the
// "am"/"pm" suffixes are fixed; only the time zone is the C runtime's (TZ).

// Date separator codes of the Clock group.
enum DateSeparator { kSeparatorSlash = 0, kSeparatorDash = 1, kSeparatorDot = 2, kSeparatorBlank = 3 };
// Date orders of the Clock group.
enum DateOrder { kOrderMDY = 0, kOrderDMY = 1, kOrderYMD = 2 };

// The local date of t: "1/31/24", "31.1.24", "24/1/31", "January 31, 2024",
// "Wed, Jan 31, 2024"... A separator code above 3 is taken as "/", an order
// above 2 as month-day-year.
QString FormatDateText(time_t t, int separator, bool century, bool abbreviate, bool monthName, int order, bool weekday);

// The local time of t: "13:07", "1:07:09 pm", "12:05 AM"; the hour has no
// leading zero and the 24-hour clock never takes a suffix.
QString FormatTimeText(time_t t, bool hour24, bool upperCase, bool seconds, bool suffix);

// The date and the time of the stamp under the given settings, in their
// order, joined by gap; either alone; empty when neither is wanted.
QString FormatClockStamp(const ClockSettings& settings, time_t t, bool withDate, bool withTime, const QString& gap);

// The clock-stamp text under g_ClockSettings, date and time joined by one
// blank; t of 0 or less means now.
QString FormatDateTimeText(time_t t, bool withDate, bool withTime);

// "20090305 080403": the local date and time for automatic file names.
QString FormatFileStamp(time_t t);
