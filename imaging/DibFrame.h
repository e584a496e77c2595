#pragma once

#include "imaging/Dib.h"

#include "platform/core/Color.h"

// A frame around a picture: an outer band frameWidth pixels wide in
// frameColor, inside it a band matWidth pixels wide in matColor. Negative
// widths count as 0.
struct FrameStyle {
    int frameWidth = 1;
    int matWidth = 0;
    platform::COLORREF frameColor = 0;
    platform::COLORREF matColor = 0xFFFFFF;
};

// The framed picture, the source's top-left pixel at (F + M, F + M). 24 bits
// take the colours exactly; 8 and 4 bits the nearest palette entries; a
// 1-bit picture is framed in true colour and brought back to the smallest
// depth its colours allow. The header (resolution included) is the
// source's with the new size.
DibResult FrameDib(const Dib& src, const FrameStyle& style, const DibProgress& progress = {});
