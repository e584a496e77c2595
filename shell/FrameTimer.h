#pragma once

class CaptureEvents;

// One tick of the main frame's 100 ms timer. A running Document capture
// takes the whole tick; otherwise a running session does (its clock is the
// session state of the capture engine); otherwise the snapshot buttons are
// refreshed (when a clock stamp or a button needs it) and the dispatcher's
// delay countdown moves on (null: no dispatcher).
void FrameTimerTick(CaptureEvents* dispatcher);
