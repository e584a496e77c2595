/*
 * Carries out one session shot from grab to file and reports the number of shots at the end. The
 * counters are globals that outlast a session, so ResetCaptureSession has to run before the next
 * one starts; ending a session does not clear them.
 */
#include "capture/CaptureSession.h"

#include "capture/SessionSources.h"
#include "capture/ShutterSound.h"
#include "capture/SnapshotButtons.h"
#include "common/Messages.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"
#include "settings/CaptureSettings.h"
#include "settings/SnapshotButtonSettings.h"

#include <exception>

namespace {

constexpr uint32_t IDS_SESSION_REPORT = 3348;

}  // namespace

int32_t g_nSessionShots = 0;
int32_t g_nSessionElapsed = 0;
int32_t g_nSessionTicks = 0;
int32_t g_nSessionFileNumber = 0;

void ResetCaptureSession()
{
    g_nSessionShots = g_nSessionElapsed = g_nSessionTicks = g_nSessionFileNumber = 0;
}

void CaptureSessionShot(const SessionSources& sources)
{
    if (g_SnapshotButtonSettings.hideSnapshotButtons)
        g_SnapshotButtons().ShowTrayIcon();
    bool saved = false;
    // The shot is dropped whole when it fails: the timer must not see an
    // exception, and the session goes on.
    try {
        XImage picture;
        if (g_SessionCaptureSettings.capture)
            GrabSessionWindow(picture, sources);
        else
            GrabSessionScreen(picture, sources);
        // Sound and effect come after the grab, so the effect cannot show up in this shot's
        // picture.
        if (g_SessionCaptureSettings.notify) {
            PlayShutterSound(g_CaptureSettings.soundEffect);
            sources.ShowEffect(g_CaptureSettings.visualEffect);
        }
        saved = SaveSessionShot(picture);
    } catch (const std::exception&) {
        saved = false;
    }
    // One message serves both a save that answered false and a standard exception from an earlier
    // step.
    if (!saved)
        platform::messageBox(QStringLiteral("File Saving Error"));
}

void EndCaptureSession()
{
    if (g_SessionCaptureSettings.report)
        ShowFormattedMessage(IDS_SESSION_REPORT, QString::number(g_nSessionShots));
}
