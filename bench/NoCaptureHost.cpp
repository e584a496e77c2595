/*
 * Ignores tray, cursor and beep requests and echoes the suspend value.
 */
#include "bench/NoCaptureHost.h"

void NoCaptureHost::HideToTray() {}

void NoCaptureHost::SetCursor(int) {}

void NoCaptureHost::Beep() {}

int NoCaptureHost::PassLeftButtonStatus(int suspend)
{
    return suspend;
}
