#pragma once

#include "platform/core/Wire.h"

// The session capture: shots at an interval until its limit. The Null one
// takes no shots.
class CaptureSessions {
public:
    virtual ~CaptureSessions() = default;

    virtual void Start() = 0;
    // One shot of the running session, on the frame's timer.
    virtual void Shot() = 0;
    virtual void End() = 0;
};

extern platform::Wire<CaptureSessions> g_CaptureSessions;
