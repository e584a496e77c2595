#pragma once

#include "platform/core/Color.h"

#include <cstdint>
#include <vector>

class COutline;
class CImgEditView;
class QPainter;

// The outlines handed to the tracker; the list does not own them.
using COutlines = std::vector<COutline*>;

// The outlines of a tracked selection of several objects.
extern COutlines g_SelectionOutlines;

// The tracker of the editor view: moves and resizes the listed outlines
// interactively from client point (x, y) with the hit code; 1 when tracking
// ran, 0 when it could not start. It may put another outline in place of an
// element; the element's owner then takes that one. Unset, nothing is tracked.
using TrackOutlinesFn = int (*)(CImgEditView* view, COutlines& outlines, int32_t x, int32_t y, int hitCode);
extern TrackOutlinesFn g_trackOutlines;

// The tracker's handle painter for one outline. Unset, no handles are drawn.
using DrawOutlineHandlesFn = void (*)(QPainter& painter, const COutline& outline, platform::COLORREF handleColor,
                                      bool editing, int32_t dx, int32_t dy, float zoom);
extern DrawOutlineHandlesFn g_drawOutlineHandles;
