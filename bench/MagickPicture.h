#pragma once

#include "imaging/Dib.h"

#include <Magick++.h>

// The pixels of a 24-bit bottom-up picture as an ImageMagick image, top row
// first, for the reference side of a comparison.
Magick::Image MagickPictureOf(const Dib& picture);
