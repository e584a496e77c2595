#include "shell/FrameTimer.h"

#include "capture/CaptureState.h"
#include "capture/SnapshotButtons.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"
#include "shell/dispatch/CaptureEvents.h"
#include "shell/dispatch/CaptureSessions.h"
#include "shell/dispatch/ScrollingCaptures.h"

namespace {

constexpr int32_t kTicksPerSecond = 10;

bool sessionLimitReached(const SessionClock& session, const SessionCaptureSettings& settings)
{
    switch (settings.limitType) {
    case 0:
        return session.shots >= settings.limitShot;
    case 1:
        return session.elapsedSeconds > settings.limitSeconds;
    default:
        return false;
    }
}

void sessionTick(SessionClock& session)
{
    const SessionCaptureSettings& settings = g_SessionCaptureSettings;
    if (++session.ticks < settings.intervalSeconds * kTicksPerSecond)
        return;
    session.ticks = 0;
    session.elapsedSeconds += settings.intervalSeconds;
    ++session.shots;
    g_CaptureSessions().Shot();
    if (!sessionLimitReached(session, settings))
        return;
    g_bCapturePending = false;
    g_bSessionRunning = false;
    g_CaptureSessions().End();
}

void idleTick(CaptureEvents* dispatcher)
{
    SnapshotButtons& buttons = g_SnapshotButtons();
    const bool clockShown = buttons.ClockStampShown();
    const bool buttonsShown = buttons.StripWidth() != 0;
    if (!g_bCapturePending && (clockShown || buttonsShown)) {
        buttons.Refresh(true);
        if (const platform::WindowId host = buttons.HostWindow())
            g_hForegroundWnd = host;
    }
    if (dispatcher && dispatcher->isCountingDown())
        dispatcher->CountdownTick();
}

}  // namespace

void FrameTimerTick(SessionClock& session, CaptureEvents* dispatcher)
{
    if (g_bAutoScrollRunning) {
        g_ScrollingCaptures().DocumentTick();
        return;
    }
    if (g_bSessionRunning) {
        sessionTick(session);
        return;
    }
    idleTick(dispatcher);
}
