#include "shell/FrameTimer.h"

#include "capture/CaptureState.h"
#include "settings/CaptureSettings.h"
#include "shell/FrameSeams.h"
#include "settings/ApplicationGlobals.h"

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

void sessionTick(SessionClock& session, const FrameSeams& seams)
{
    const SessionCaptureSettings& settings = g_SessionCaptureSettings;
    if (++session.ticks < settings.intervalSeconds * kTicksPerSecond)
        return;
    session.ticks = 0;
    session.elapsedSeconds += settings.intervalSeconds;
    ++session.shots;
    if (seams.captureSessionShot)
        seams.captureSessionShot();
    if (!sessionLimitReached(session, settings))
        return;
    g_bCapturePending = false;
    g_bSessionRunning = false;
    if (seams.endCaptureSession)
        seams.endCaptureSession();
}

void idleTick(const FrameSeams& seams)
{
    const bool clockShown = seams.clockStampShown && seams.clockStampShown();
    const bool buttonsShown = seams.snapshotStripWidth && seams.snapshotStripWidth() != 0;
    if (!g_bCapturePending && (clockShown || buttonsShown)) {
        if (seams.refreshSnapshotButtons)
            seams.refreshSnapshotButtons(true);
        if (const platform::WindowId host = seams.snapshotButtonHost ? seams.snapshotButtonHost() : 0)
            g_hForegroundWnd = host;
    }
    if (seams.countdownRunning && seams.countdownRunning() && seams.countdownStep)
        seams.countdownStep();
}

}  // namespace

void FrameTimerTick(SessionClock& session, const FrameSeams& seams)
{
    if (g_bAutoScrollRunning) {
        if (seams.documentCaptureTick)
            seams.documentCaptureTick();
        return;
    }
    if (g_bSessionRunning) {
        sessionTick(session, seams);
        return;
    }
    idleTick(seams);
}
