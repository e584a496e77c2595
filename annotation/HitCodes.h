#pragma once

#include "platform/core/Geometry.h"

// What a hit test of the editor found under a point. The canvas and picture
// codes belong to their classes, the selection's to the selection.
enum HitCode : int {
    HitNothing = 0,
    HitTopLeft = 1,
    HitTop = 2,
    HitTopRight = 3,
    HitRight = 4,
    HitBottomRight = 5,
    HitBottom = 6,
    HitBottomLeft = 7,
    HitLeft = 8,
    HitMove = 9,
    // The drag that creates an object; handed to resizing, never found.
    HitCreate = 12,
    HitCentre = 13,
    // Vertex i of an outline answers HitVertex + i.
    HitVertex = 14,
};

inline constexpr int kResizeHandleCount = 8;

// The square of resize handle 1 to 8 around r, scaled for the zoom: corners
// lie diagonally outside the box, edge handles outside each edge's middle.
platform::Rect HandleRect(int handle, const platform::Rect& r, float zoom);

// 9 inside r (widened by 8 when selected), 13 in its central part, else 0.
int HitTestBox(platform::Point pt, const platform::Rect& r, bool selected);

// For the ellipse inscribed in r: 13 inside the inner ellipse of three
// quarters the size, 9 in the ring around it, else 0.
int HitTestEllipse(platform::Point pt, const platform::Rect& r);
