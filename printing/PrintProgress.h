#pragma once

#include <cstdint>

// Percentage 0 and no pixels done of the print image's width x height; the
// meter shows it at once.
void ResetPrintProgress();
// Counts pixels sent; the meter repaints only when the whole percentage
// changes. The percentage never passes 100.
void AdvancePrintProgress(int64_t pixels);
// Handles every waiting event, so the progress dialog paints and its Cancel
// works while the job runs.
void PumpPrintMessages();
