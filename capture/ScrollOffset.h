#pragma once

#include "capture/ScrollCaptureState.h"

class ScreenRectSource;
class XImage;

// How far the content of the capture area moved between two grabs: an
// estimate that votes on pixel values found exactly once in each grab, and a
// fallback search for the probe strips taken before the scroll step. The
// state is g_ScrollCapture and the area g_rcCapture.

// The strips' rectangles and column widths and the probe count from the area
// and the margin.
void LayOutProbeStrips();
// Grabs strip 0, and strips 1 to k unless the scroll method is 1; a failed
// grab leaves that strip and the later ones without an image. In mode 14 a
// complete grab is marked with the shutter sound and the on-screen effect.
void GrabProbeStrips(const ScreenRectSource& source);
void FreeProbeStrips();
void ComputeColumnFlags(ProbeStrip& strip);

// The upward movement in pixels from the previous grab to the current one
// (0 or negative when there is none).
int EstimateScrollOffset(const XImage& previous, const XImage& current);

// 1 (the first matching small strip), 2 (the first colourful one) or 3
// (strip 0 alone).
int ChooseProbeStrategy();
// The upward displacement of the probe strips, at least 5 pixels, or 0: over
// the whole range above each strip, or within the expected step only.
int SearchScrollOffset(const ScreenRectSource& source);
int SearchScrollOffsetBounded(const ScreenRectSource& source);
// Whether the strip's content lies with its top at row y of the screen now:
// the displacement (at least 5 pixels) or 0.
int MatchProbeAt(int y, const ProbeStrip& strip, bool lenient, const ScreenRectSource& source);
