#include "shell/FrameTimer.h"

#include "capture/BackgroundCaptureEffect.h"
#include "capture/CaptureSession.h"
#include "capture/CaptureState.h"
#include "capture/SnapshotButtons.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"
#include "shell/dispatch/CaptureEvents.h"
#include "shell/dispatch/CaptureSessions.h"
#include "shell/dispatch/ScrollingCaptures.h"

namespace {

constexpr int32_t kTicksPerSecond = 10;

bool sessionLimitReached(const SessionCaptureSettings& settings)
{
    switch (settings.limitType) {
    case 0:
        return g_nSessionShots >= settings.limitShot;
    case 1:
        return g_nSessionElapsed > settings.limitSeconds;
    default:
        return false;
    }
}

// Set while a shot runs: a shot's message box keeps the timer running under
// it, and those ticks must neither advance the clock nor stack more shots
// and boxes.
bool g_shotUnderWay = false;

void sessionTick()
{
    // The clock stands still while the last shot's flash is on screen: the
    // next shot must not see it.
    if (g_shotUnderWay || IsCaptureEffectOnScreen())
        return;
    const SessionCaptureSettings& settings = g_SessionCaptureSettings;
    if (++g_nSessionTicks < settings.intervalSeconds * kTicksPerSecond)
        return;
    g_nSessionTicks = 0;
    g_nSessionElapsed += settings.intervalSeconds;
    {
        g_shotUnderWay = true;
        const struct ShotEnd {
            ~ShotEnd() { g_shotUnderWay = false; }
        } shotEnd;
        g_CaptureSessions().Shot();
    }
    // Stopped by the user while the shot's box was open: ended already.
    if (!g_bSessionRunning || !sessionLimitReached(settings))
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

void FrameTimerTick(CaptureEvents* dispatcher)
{
    if (g_bAutoScrollRunning) {
        g_ScrollingCaptures().DocumentTick();
        return;
    }
    if (g_bSessionRunning) {
        sessionTick();
        return;
    }
    idleTick(dispatcher);
}
