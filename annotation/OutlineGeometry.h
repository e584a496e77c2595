#pragma once

#include "platform/core/Geometry.h"

#include <utility>

// Geometry shared by the outline classes.

// The y of the straight line through p and q at abscissa x.
float YOnLine(platform::Point p, platform::Point q, int32_t x);

// 1 when pt lies inside triangle (p, q, r) or on its edges, judged by the
// two edges that span pt's x; 0 otherwise.
int PointInTriangle(platform::Point p, platform::Point q, platform::Point r, platform::Point pt);

// 1 when pt lies within 3 pixels of segment (p, q) and inside its x range.
// For a steep segment (ends at most 6 pixels apart in x) only the distance
// in x to p counts.
int PointNearSegment(platform::Point p, platform::Point q, platform::Point pt);

// Where the ray from the centre of a box of half-width a and half-height b
// in direction (c, d) leaves the box.
std::pair<double, double> RayBoxIntersection(double a, double b, double c, double d);

// The point 2 pixels beyond (c, d) on the line from (a, b).
platform::Point ExtendSegmentEnd(int32_t a, int32_t b, int32_t c, int32_t d);
