#pragma once

#include "imaging/Dib.h"

#include "platform/core/Color.h"

#include <array>
#include <cstdint>

// Tone changes of a DIB: grey scale, negative and black and white. Each
// returns a new DIB and leaves the source alone.

// (30 R + 59 G + 11 B) / 100, truncated; a grey keeps its value.
int GreyLevel(int r, int g, int b);

// 4 bits: the palette turns grey, the pixels stay. 8 bits: every pixel
// becomes the grey of its entry and the palette the grey ramp. 24 bits: an
// 8-bit picture on the grey ramp. Other depths: nothing (no error id).
DibResult GrayscaleDib(const Dib& src, const DibProgress& progress = {});

// 24 bits: every pixel byte complemented; 1, 4 and 8 bits: the colour table.
DibResult InvertDib(const Dib& src, const DibProgress& progress = {});

// One byte per colour of the 16-colour VGA table: 1 it becomes white, 0 black.
using BlackWhiteClasses = std::array<uint8_t, 16>;

// The standard 16 VGA colours, blue, green, red, 0.
const std::array<platform::RGBQUAD, 16>& VgaColours();

// A 1-bit picture (entry 0 black, 1 white) in which each pixel is white when
// the VGA colour nearest to it is white in classes. Sources of 4, 8 and 24 bits.
DibResult BlackWhiteDib(const Dib& src, const BlackWhiteClasses& classes, const DibProgress& progress = {});

// Pixels inside a rectangle of a 24-bit DIB, in stored coordinates: columns
// left <= x < right, stored rows bottom <= y < top (row 0 the bottom row).
struct StoredArea {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

// In place: every pixel of colour from (red in the low byte) inside the
// area becomes colour to. Other depths stay as they are.
void ReplaceColourInDib(Dib& dib, platform::COLORREF from, platform::COLORREF to, const StoredArea& area,
                        const DibProgress& progress = {});
