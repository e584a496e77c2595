#pragma once

#include "imaging/Dib.h"

// Exact colour reductions: a picture moves to a smaller depth only when its
// colours fit, keeping every pixel's colour. Each returns a new DIB and
// leaves the source alone.

// 24 bits to 8: the palette holds the colours in the order they first occur
// (rows as stored, pixels left to right). More than 256 colours: none, 3139.
DibResult ReduceDibTo256Colors(const Dib& src, const DibProgress& progress = {});

// 8 bits to 4: the palette holds the used entries in increasing index order.
// More than 16 used: none, 3137.
DibResult ReduceDibTo16Colors(const Dib& src, const DibProgress& progress = {});

// 4 bits to 1, the same way; more than 2 used: none, no id. A single used
// colour leaves entry 1 black.
DibResult ReduceDibTo2Colors(const Dib& src, const DibProgress& progress = {});

// The picture at the smallest depth its colours allow (24 or 8 bits in; 8, 4
// or 1 out), or none when it cannot move down from its own depth.
std::optional<Dib> ReduceDibToSmallestDepth(const Dib& src);
