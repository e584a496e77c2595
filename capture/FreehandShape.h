#pragma once

#include "platform/core/Geometry.h"

#include <vector>

// The freehand capture's shape: row by row, the span between the leftmost and
// the rightmost point of the outline on that row.

// The outline's bounding box, its largest coordinates included (so a
// horizontal stroke is one row high); empty for fewer than two distinct
// points (a click without a move).
platform::Rect FreehandBoundingBox(const std::vector<platform::Point>& points);

struct FreehandRowSpan {
    int left = 0;   // first pixel inside
    int right = 0;  // last pixel inside; right < left: the row is outside whole
    friend bool operator==(const FreehandRowSpan&, const FreehandRowSpan&) = default;
};

// One span per row of `box` (points in the box's coordinate system). Points
// follow each other in drawing order; rows skipped between two points are
// filled in along the line between them, the gap from the last point back to
// the first is not. A row no point reaches has left = box width, right = 0.
std::vector<FreehandRowSpan> FreehandRowSpans(const std::vector<platform::Point>& points, const platform::Rect& box);
