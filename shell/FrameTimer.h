#pragma once

#include <cstdint>

class CaptureEvents;

// What a running capture session counts between its shots; the dispatcher
// sets it to zero when a session starts.
struct SessionClock {
    int32_t ticks = 0;           // ticks since the last shot
    int32_t elapsedSeconds = 0;  // grows by the interval at every shot
    int32_t shots = 0;
};

// One tick of the main frame's 100 ms timer. A running Document capture
// takes the whole tick; otherwise a running session does; otherwise the
// snapshot buttons are refreshed (when a clock stamp or a button needs it)
// and the dispatcher's delay countdown moves on (null: no dispatcher).
void FrameTimerTick(SessionClock& session, CaptureEvents* dispatcher);
