/*
 * Defines the shared print time, zero until it is assigned.
 */
#include "printing/PrintTime.h"

time_t g_tPrintTime = 0;
