#pragma once

#include <ctime>

// Local calendar days, as the My Work groups sort pictures into Today,
// Yesterday and History. A time that has no local date is neither.

// Whether the time falls on the local date of now.
bool IsToday(time_t time, time_t now = ::time(nullptr));

// Whether the time falls on the local date before that of now; 31 December
// is yesterday on 1 January.
bool IsYesterday(time_t time, time_t now = ::time(nullptr));
