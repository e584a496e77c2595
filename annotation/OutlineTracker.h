#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class COutline;

// The outlines handed to the tracker; the list does not own them.
using COutlines = std::vector<COutline*>;

// The outlines of a tracked selection of several objects.
extern COutlines g_SelectionOutlines;

// Moves and resizes the listed outlines interactively from client point
// (x, y) with the hit code; 1 when tracking ran, 0 when it could not start.
// It may put another outline in place of an element; the element's owner
// then takes that one. The editor view hands its own to the objects it
// tracks (CImgEditView::TrackerForObjects).
using OutlineTracker = std::function<int(COutlines& outlines, int32_t x, int32_t y, int hitCode)>;
