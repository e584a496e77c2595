#pragma once

#include "imaging/Dib.h"

#include "platform/core/Color.h"

// Conversions between 24-bit pictures and 32-bit ARGB pictures (see
// ArgbComposite.h; rows top-down, unlike every other DIB).

// The picture opaque, except where the mask (24 bits, the same size) is pure
// white: those pixels become 0, fully transparent black. A mask of another
// size or depth is not used. Sources other than 24 bits make nothing.
std::optional<Dib> MakeArgbDib(const Dib& src, const Dib* mask);

// The ARGB picture laid over an opaque background colour, as a 24-bit
// picture. Sources other than 32 bits make nothing.
std::optional<Dib> FlattenArgbDib(const Dib& src, platform::COLORREF background);

// What FlattenArgbDib(MakeArgbDib(src, mask), white) makes, without the ARGB
// picture between: the 24-bit picture, white where the mask (as MakeArgbDib
// uses it) is pure white. When that changes no byte, the result is a new
// header over src's pixel block (shared, not copied). Sources other than 24
// bits make nothing.
std::optional<Dib> FlattenMaskedDib(const Dib& src, const Dib* mask);
