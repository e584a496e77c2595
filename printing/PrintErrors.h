#pragma once

// Tells the user why a print job could not be finished, by the spooler's
// result: 3145 for a general error (SP_ERROR, and 0x4000), 3147 when the
// disk is full (-4), 3149 without memory (-5); aborts say nothing.
void ReportPrintError(int result);
