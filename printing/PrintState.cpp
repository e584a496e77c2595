/*
 * Defines the one g_PrintState object through which the printing code shares its state.
 */
#include "printing/PrintState.h"

PrintState g_PrintState;
