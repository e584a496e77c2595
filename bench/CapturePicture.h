#pragma once

#include "imaging/Dib.h"

// A 24-bit picture that looks like a screen capture, the same on every run:
// a gradient desktop, flat window frames and title bars, lines of "text",
// and a photograph-like area of smooth colour with grain.
Dib MakeCapturePicture(int width, int height);
