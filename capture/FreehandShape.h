#pragma once

#include "platform/core/Geometry.h"

#include <vector>

// The freehand capture's shape: the area inside the outline the user drew,
// closed by joining its last point to its first, as every lasso does.

// The outline's bounding box, its largest coordinates included (so a
// horizontal stroke is one row high); empty for fewer than two distinct
// points (a click without a move).
platform::Rect FreehandBoundingBox(const std::vector<platform::Point>& points);

struct FreehandRowSpan {
    int left = 0;   // first pixel inside
    int right = 0;  // last pixel inside
    friend bool operator==(const FreehandRowSpan&, const FreehandRowSpan&) = default;
};

// One list per row of `box` (points in the box's coordinate system): the
// spans of that row inside the closed outline, left to right, in the box's
// coordinates. Inside is the non-zero winding rule: where the stroke loops
// over itself (a figure eight, a star drawn in one sweep, a second turn
// round the same spot) every loop stays part of the picture instead of
// every second overlap becoming a hole, as even-odd would make it. The
// pixels the outline itself passes through are inside too, so a stroke
// without area (a line) still captures its pixels.
std::vector<std::vector<FreehandRowSpan>> FreehandRowSpans(const std::vector<platform::Point>& points,
                                                           const platform::Rect& box);
