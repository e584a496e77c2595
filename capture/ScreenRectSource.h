#pragma once

#include "platform/core/Geometry.h"

class XImage;

// Where the scrolling captures read the screen: every grab of the area, the
// bands, the tiles and the probe strips goes through one of these, so tests
// and benchmarks can serve the screen from a picture in memory.
class ScreenRectSource {
public:
    virtual ~ScreenRectSource() = default;
    // Fills the image with the rectangle (screen coordinates) as a 24-bit
    // DIB; parts off the screen are black. False, the image unchanged, when
    // the screen cannot be read or the rectangle is empty.
    virtual bool Grab(const platform::Rect& rect, XImage& image) const = 0;
};

// The live screen, through XImage::CaptureScreenRect.
const ScreenRectSource& LiveScreen();
