#pragma once

#include "platform/core/Geometry.h"

#include <optional>

// The cursor the screen shows and the active window of a capture request
// (g_hCaptureCursor and g_hForegroundWnd), asked for at the request and taken
// when they are needed: a Screen capture takes them once its grab is done,
// so the server answers while the screen is grabbed instead of before.

// Asks afresh; answers of an earlier ask that were not taken are dropped.
void AskCapturePointerState();
// Sets g_hCaptureCursor and g_hForegroundWnd from the waiting answers and
// answers where the pointer was when the server read the cursor; does
// nothing (nullopt) when no ask is waiting.
std::optional<platform::Point> TakeCapturePointerState();
