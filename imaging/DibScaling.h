#pragma once

#include "imaging/Dib.h"

// Size and depth changes of a DIB. Each returns a new DIB and leaves the
// source alone.

// 1, 4 or 8 bits to 24: each pixel becomes its palette colour.
DibResult ExpandDibTo24Bit(const Dib& src);

// Each pixel repeated kx times along its row, each row ky times (kx, ky >=
// 1), at the source's depth; the header is the source's with the new size.
DibResult ReplicatePixels(const Dib& src, int kx, int ky, const DibProgress& progress = {});

// Reduces the picture to width x height (no larger than the source) at 24
// bits by dropping evenly spread rows and columns and blending each kept
// line with the next one to be dropped. Sources of other depths are
// expanded first.
DibResult ShrinkImage24(const Dib& src, int width, int height, const DibProgress& progress = {});

// Any size from any size of a 1-, 4-, 8- or 24-bit picture: whole-number
// enlargement by replication, the rest by shrinking. An enlargement by whole
// factors keeps the depth and palette; other results are 24 bits, or 8 when
// a palette picture still has no more than 256 colours. Sizes below 1 make
// nothing.
DibResult ScaleDib(const Dib& src, int width, int height, const DibProgress& progress = {});
