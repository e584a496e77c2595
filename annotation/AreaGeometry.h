#pragma once

#include "platform/core/Geometry.h"

#include <cstdint>

// The crop and eraser area of the editor: a rectangle in document
// coordinates that the user draws, then drags by its handles or edits with
// the keys before it is applied.

// What a point near the area would move: 1 to 8 the handles clockwise from
// the top-left corner (as the box hit codes), 9 the whole area, 0 nothing.
// Each edge has a band reaching 9 document pixels to either side.
int AreaHitTest(const platform::Rect& area, platform::Point pt);

// The area dragged by (dx, dy) from where it was at the press, by the part
// the press was on. A dragged handle stays on the canvas and never crosses
// the opposite edge; the whole area (9) moves with every edge held on the
// canvas by itself, so a drag into the canvas border shrinks it.
platform::Rect DragArea(const platform::Rect& atPress, int areaHitCode, int32_t dx, int32_t dy,
                        const platform::Rect& canvas);

// Widens the area by l, t, r and b pixels on each side (negative narrows);
// no edge passes the opposite one, and the result stays within a canvas of
// the size at (0, 0).
platform::Rect ResizeArea(const platform::Rect& area, int32_t l, int32_t t, int32_t r, int32_t b,
                          platform::Size canvas);
// Moves the area, each edge held within the canvas by itself.
platform::Rect MoveArea(const platform::Rect& area, int32_t dx, int32_t dy, platform::Size canvas);

// The area after a key press with the area pending: the arrows move it,
// with Shift they move its left or top edge and with Ctrl its right or
// bottom edge; I shrinks and O grows it by a pixel on every side. False
// for any other key.
bool EditAreaByKey(platform::Rect& area, uint16_t virtualKey, bool shift, bool ctrl, platform::Size canvas);
