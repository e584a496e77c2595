#pragma once

#include "platform/core/Geometry.h"

class CSegment;

// The decorations at the ends of lines and leaders. A line runs from its
// start, the second point of its first segment, to its end, the first point
// of its last segment.

enum LineEndStyle : int32_t {
    LineEndNone = 0,
    LineEndPlain = 1,
    LineEndOpenArrow = 2,
    LineEndCircleOpenArrow = 3,
    LineEndFilledArrow = 4,
    LineEndCircleFilledArrow = 5,
    LineEndStartCircle = 6,
    LineEndBothCircles = 7,
    LineEndEndCircle = 8,
};

bool HasStartCircle(int32_t style);
bool HasEndCircle(int32_t style);
bool HasArrowHead(int32_t style);
bool HasFilledArrowHead(int32_t style);

// The square around the circle at (c, d) of a segment whose other point is
// (a, b): the circle lies on the line and touches (c, d) from inside it.
platform::Rect LineEndCircle(int32_t a, int32_t b, int32_t c, int32_t d, int32_t lineWidth);

struct ArrowHeadPoints {
    platform::Point barb1;
    platform::Point barb2;
    // Where a filled head's back edge meets the line.
    platform::Point notch;
};
// The arrowhead whose tip is (c, d) on a segment whose other point is (a, b).
ArrowHeadPoints ArrowHead(int32_t a, int32_t b, int32_t c, int32_t d, int32_t lineWidth);

// Grows bounds to take in the circles and arrowhead of the given style.
void UniteLineEnds(platform::Rect& bounds, const CSegment& first, const CSegment& last, int32_t style,
                   int32_t lineWidth);
