/*
 * Defines the wire for session shots with a do-nothing object behind it, and the implementation
 * that forwards to the capture engine's functions.
 */
#include "shell/dispatch/CaptureSessions.h"

#include "capture/CaptureSession.h"

namespace {

class NullCaptureSessions final : public CaptureSessions {
public:
    void Shot() override {}
    void End() override {}
};

NullCaptureSessions g_nullCaptureSessions;

}  // namespace

platform::Wire<CaptureSessions> g_CaptureSessions("CaptureSessions", g_nullCaptureSessions);

void SessionShots::Shot()
{
    CaptureSessionShot(m_sources);
}

void SessionShots::End()
{
    EndCaptureSession();
}
