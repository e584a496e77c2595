#pragma once

class GrabSources;
class ScrollEnvironment;

// Document Capture: the program scrolls the target itself, takes each band
// the scrolling reveals as a tile on the frame's 100 ms timer, and ends when
// scrolling stops making progress or the user stops it. State:
// g_ScrollCapture and g_bAutoScrollRunning. The picture goes to the
// sources' completion.

void StartDocumentCapture(ScrollEnvironment& environment, const GrabSources& sources);
// One step of the running capture.
void DocumentCaptureTick(ScrollEnvironment& environment, const GrabSources& sources);
// appendBottomBand: the capture ends by itself (1) rather than by the user.
void FinishDocumentCapture(bool appendBottomBand, ScrollEnvironment& environment, const GrabSources& sources);
// Records the content, then scrolls by the method: 1 line steps (the
// target's scroll bar, else Down keys), 2 the wheel.
void ScrollStep(int method, ScrollEnvironment& environment);
// Takes the band of the given height above the bottom band, as the last
// grab of the area (the reference) shows it, as the next tile and scrolls
// on; ends the capture when the band repeats the last one.
void AppendScrollTile(int offset, ScrollEnvironment& environment, const GrabSources& sources);

// Shared with the Interactive Capture.
// Whether the area is wide and high enough to be scrolled.
bool ScrollAreaUsable();
// Captures the target's window (mode 4) in place of a scrolling capture.
void CaptureTargetWindowInstead(ScrollEnvironment& environment, const GrabSources& sources);
// The scroll method the target's class and the active window's title ask
// for: 1 (line steps) only when the target has a bar that takes them.
int ChooseScrollMethod(ScrollEnvironment& environment);
// A band's height, kept inside the area above the bottom band: rows
// scrolled past the area's top are lost either way.
int BandHeightWithinArea(int offset);
// Ends a start whose first tile could not be taken: "Insufficient memory!"
// and nothing left running.
void FailFirstScrollTile();
// Joins the tiles taken into the picture and completes it; a join that fails
// still ends the capture.
void CompleteScrollCapture(int stitched, const GrabSources& sources);
