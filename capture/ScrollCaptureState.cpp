/*
 * Defines the one shared capture state and its reset.
 */
#include "capture/ScrollCaptureState.h"

ScrollCaptureState g_ScrollCapture;

void ResetScrollCaptureState()
{
    // Also releases this state's share of verticalBarControl.
    g_ScrollCapture = ScrollCaptureState{};
}
