#pragma once

#include "platform/core/Wire.h"

// The capture ruler along the work area's edges. The Null ruler never shows.
class CaptureRuler {
public:
    virtual ~CaptureRuler() = default;

    // Shows the ruler at the capture resolution, or takes it away.
    virtual void Show(bool on) = 0;
    // The capture resolution changed (shown or not).
    virtual void SetResolution(int dpi) = 0;
};

extern platform::Wire<CaptureRuler> g_CaptureRuler;
