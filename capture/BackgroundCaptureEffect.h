#pragma once

#include "platform/core/Geometry.h"

// The capture flash plays on a thread of its own, so the picture goes on to
// its destinations while the flash runs. The frozen screen is taken and the
// window shown before the call returns: what the caller changes on screen
// next stays under the flash until it ends. One flash at a time: a new one
// waits for the last to end.

// Plays the VisualEffect value's pattern over the rectangle (in the effect
// window's coordinates); values outside 1 to 4 play nothing.
void PlayCaptureEffectInBackground(int visualEffect, const platform::Rect& area);
// The flash's window is on screen: a grab now would see it.
bool IsCaptureEffectOnScreen();
// Returns once the flash has ended and its window is gone.
void WaitForCaptureEffect();
