#pragma once

class QWidget;

// The exit waits for the saves still queued in the background, so that no
// capture's files are lost; a progress window over the parent says so when
// the wait lasts longer than half a second. Afterwards saves are written at
// once.
void FinishQueuedSavesAtExit(QWidget* parent);
