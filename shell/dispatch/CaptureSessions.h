#pragma once

#include "platform/core/Wire.h"

class SessionSources;

// The shots and the end report of a capture session, as the frame's timer
// and the dispatcher ask for them. The Null one takes no shots.
class CaptureSessions {
public:
    virtual ~CaptureSessions() = default;

    // One shot of the running session, on the frame's timer.
    virtual void Shot() = 0;
    virtual void End() = 0;
};

extern platform::Wire<CaptureSessions> g_CaptureSessions;

// The capture engine's sessions, reading the desktop through the sources.
class SessionShots final : public CaptureSessions {
public:
    explicit SessionShots(const SessionSources& sources) : m_sources(sources) {}
    void Shot() override;
    void End() override;

private:
    const SessionSources& m_sources;
};
