#pragma once

#include <ctime>

// The time the header and footer texts print as $printtime and $printdate;
// set when the settings are loaded.
extern time_t g_tPrintTime;
