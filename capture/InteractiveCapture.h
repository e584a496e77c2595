#pragma once

class GrabSources;
class ScreenRectSource;
class ScrollEnvironment;

// Interactive Capture: the user scrolls the target by hand; each left-button
// release takes the band the scrolling revealed as a tile, a right-button
// release or a key ends it. InteractPage's Direction chooses vertical (0) or
// horizontal (1) scrolling. State: g_ScrollCapture and g_bClickScrollRunning.

void StartInteractiveCapture(ScrollEnvironment& environment, const GrabSources& sources);
void AddInteractiveCaptureTile(ScrollEnvironment& environment, const GrabSources& sources);
void FinishInteractiveCapture(ScrollEnvironment& environment, const GrabSources& sources);
// The vertical direction's target, area, tile counters and margin.
void PrepareClickScroll(ScrollEnvironment& environment);

// The horizontal direction.
void StartHorizontalClickScroll(ScrollEnvironment& environment, const GrabSources& sources);
void AddHorizontalClickScrollTile(ScrollEnvironment& environment, const GrabSources& sources);
// Strip 0 of the area's right part, with its column flags and colours, then
// the shutter sound and the effect.
void GrabHorizontalProbe(ScrollEnvironment& environment);
// How far strip 0's content moved to the left: more than 4 pixels, or 0.
int SearchHorizontalOffset(const ScreenRectSource& screen);
