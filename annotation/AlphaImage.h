#pragma once

#include "annotation/DDBImage.h"

class AlphaPNGFile;

// A picture layer with straight (not premultiplied) per-pixel alpha: the
// form in which a capture or an opened picture enters a document.
class CAlphaImage : public CDDBImage {
    QV_DECLARE_SERIAL(CAlphaImage)

public:
    // Copies width x height pixels (rows from the top, blue, green, red,
    // alpha); the caller keeps its buffer. 0 without pixels or size.
    int CreateFromPixels(const uint32_t* pixels, int32_t width, int32_t height);
    // Takes the picture's pixels as they are (straight alpha), its memory
    // becoming the layer's when it is Format_ARGB32. 0 for an empty picture
    // or when the memory for a conversion cannot be had.
    int CreateFromPicture(QImage picture);
    int CreateFromPng(const AlphaPNGFile& png);

    // 11 inside the box (right and bottom edges excluded) where the pixel is
    // not fully transparent.
    int HitTest(platform::Point pt) const override;

protected:
    bool KeepsAlpha() const override { return true; }
};
