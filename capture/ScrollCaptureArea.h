#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/X11Connection.h"

class ScreenRectSource;
class ScrollEnvironment;
class XImage;

// The target of a scrolling capture and its capture area: the scrolling part
// of the window under the pointer without its scroll bars and line
// adjustments, in screen coordinates (g_rcCapture). State: g_ScrollCapture.

// g_hTargetWnd = the deepest window under the pointer.
void FindTargetUnderCursor();
// The target under the pointer and what it offers, after our own events were
// handled for the given time.
void LocateScrollTarget(int settleMilliseconds);
// Sets up a capture of the target under the pointer: the target, its
// scrolling part and class, the scroll-bar width, the area, the tile
// counters and the margin.
void PrepareScrollTarget(ScrollEnvironment& environment);
// The class flags, the scrolling part (targetArea and its scroll bars) and
// the scroll-bar width of the target window, as seen at the point.
void DescribeScrollTarget(platform::WindowId target, platform::Point at);
// g_rcCapture from targetArea for mode 13 (Document) or 14 (Interactive),
// and the size of both capture buffers from it.
void ComputeScrollCaptureRect(int mode, const ScreenRectSource& source);
// The height of the band kept at the area's bottom.
int ComputeScrollMargin(int areaHeight, int scrollBarWidth, bool browserClass);

// The glyph finders: each looks for its scroll-bar arrow in the grab of the
// area (whose top-left pixel lies at `origin` on the screen) and, once
// found, narrows g_rcCapture to leave that scroll bar out.
bool FindClassicHScrollArrow(const XImage& grab, platform::Point origin);
bool FindClassicVScrollArrow(const XImage& grab, platform::Point origin, bool foundHorizontal);
bool FindFlatHScrollArrow(const XImage& grab, platform::Point origin);
bool FindFlatVScrollArrow(const XImage& grab, platform::Point origin, bool foundHorizontal);
bool FindThemedHScrollArrow(const XImage& grab, platform::Point origin);
bool FindThemedVScrollArrow(const XImage& grab, platform::Point origin, bool foundHorizontal);
