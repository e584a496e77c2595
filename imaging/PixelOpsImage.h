#pragma once

#include "imaging/Dib.h"

class XImage;

// How the pixel operations read and fill XImages.

// The image's DIB; nullopt without one or when its blocks do not hold it.
std::optional<Dib> DibOf(const XImage& image);

// The image takes the DIB's blocks, size and depth.
void TakeDib(XImage& image, Dib dib);

// After XImage::CopyInfo of the source: the destination takes the result, or
// gives up the shared blocks and keeps the reason. True on success.
bool TakeResult(XImage& dst, DibResult result);

// Progress to the image progress window.
DibProgress ProgressToMainWindow();
