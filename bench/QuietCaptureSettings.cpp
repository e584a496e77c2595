/*
 * Replaces two process-wide globals, the virtual screen and the capture settings, before a
 * measured run.
 */
#include "bench/QuietCaptureSettings.h"

#include "platform/x11/DesktopGeometry.h"
#include "platform/x11/X11Connection.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"

void UseQuietCaptureSettings()
{
    g_DisplayMetrics.virtualScreen = platform::VirtualScreenRect(platform::X11Connection::shared());
    // Must come before the three switches below, which it would otherwise undo.
    g_CaptureSettings = CaptureSettings{};
    g_CaptureSettings.soundEffect = 0;
    g_CaptureSettings.visualEffect = 0;
    g_CaptureSettings.bringTop = 0;
}
