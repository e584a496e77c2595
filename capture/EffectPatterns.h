#pragma once

#include "platform/core/Geometry.h"

// The four flash patterns of the capture effect. Each inverts lines of the
// surface step by step, holds, and inverts the same lines again, so the
// surface ends exactly as it began.
class EffectSurface {
public:
    virtual ~EffectSurface() = default;
    // Inverts the pixels of the rectangle (right and bottom outside it).
    virtual void invert(const platform::Rect& rect) = 0;
    // Shows what was drawn so far.
    virtual void present() = 0;
    // The pause between the two phases, at least 351 milliseconds on screen.
    virtual void hold() = 0;
};

// VisualEffect 1 to 4 ("Center-In", "Center Out", "Inside Out", "Up-Down");
// any other value draws nothing.
void PlayCaptureEffect(EffectSurface& surface, int effect, const platform::Rect& rect);

void PlayRingsInward(EffectSurface& surface, platform::Rect rect);
void PlayRingsOutward(EffectSurface& surface, const platform::Rect& rect);
void PlayVerticalShutter(EffectSurface& surface, const platform::Rect& rect);
void PlayHorizontalShutter(EffectSurface& surface, const platform::Rect& rect);
