#pragma once

#include "platform/core/Color.h"

#include <memory>

class XImage;

// The pixel operations on the packed DIB of an XImage. Each takes an empty
// destination image and a source image (destination first) and leaves the
// source alone. The destination takes over the source's information
// (XImage::CopyInfo) and receives DIB blocks of its own; success means it has
// a pixel block. On failure it has none and m_nErrorId holds the reason's
// string-table id where one is named. A successful operation stores its name
// in m_nTitleId where it has one. Progress goes to the image progress window
// (ImageProgress.h) before each row or palette entry.

// Names of the changes, as the editor shows them.
constexpr int IDS_FRAME = 7432;
constexpr int IDS_SCALE = 7439;
constexpr int IDS_BLACK_AND_WHITE = 7440;
constexpr int IDS_GRAYSCALE = 7441;
constexpr int IDS_INVERT = 7442;
constexpr int IDS_REDUCE_COLORS = 7444;

// 4 bits stay 4 (grey palette), 8 stay 8 and 24 become 8 (grey ramp); other
// depths make nothing.
void GrayscaleImage(XImage* dst, const XImage* src);
// The negative: 24-bit pixels or the colour table of 1, 4 and 8 bits.
void InvertImage(XImage* dst, const XImage* src);
// 1 bit through the black-and-white table of the settings; from 4, 8 and 24 bits.
void ConvertToBlackWhite(XImage* dst, const XImage* src);

// Exact reductions: 24 to 8 bits (3139 beyond 256 colours), 8 to 4 (3137
// beyond 16 used entries), 4 to 1 (no id beyond 2).
void ReduceTo256Colors(XImage* dst, const XImage* src);
void ReduceTo16Colors(XImage* dst, const XImage* src);
void ReduceTo2Colors(XImage* dst, const XImage* src);
// A new image at the smallest depth the colours of a 24- or 8-bit image
// allow, or none.
std::unique_ptr<XImage> ReduceToSmallestDepth(const XImage* image);

// In the 24-bit work image g_pCaptureImage, every pixel of colour from
// becomes colour to (both with red in the low byte), inside the crop
// margins when they are in force.
void ReplaceColorInCaptureImage(platform::COLORREF from, platform::COLORREF to);
// The same on a given 24-bit image.
void ReplaceColorInImage(XImage* image, platform::COLORREF from, platform::COLORREF to);

// The picture inside a frame and a mat of the frame settings, or of the
// given widths and colours (which leaves the user's settings alone).
// Size, depth and the source's resolution are set on the destination.
void AddImageFrame(XImage* dst, const XImage* src);
void AddImageFrame(XImage* dst, const XImage* src, int frameWidth, int matWidth, platform::COLORREF frameColor,
                   platform::COLORREF matColor);

// 1, 4 and 8 bits to 24; only the size and depth are set.
void ExpandTo24Bit(XImage* dst, const XImage* src);

// The picture at width x height (both at least 1, else nothing is made);
// only size, depth and DIB are set on the destination.
void ScaleImage(XImage* dst, const XImage* src, int width, int height);

// A 32-bit ARGB picture (rows top-down) of a 24-bit image, transparent where
// the mask (24 bits, the same size; may be null) is pure white. The
// destination takes the source's title, resolutions, size and time. False,
// making nothing, for a missing destination, the source itself, another
// depth or no memory.
bool MakeARGBImage(XImage* dst, const XImage* src, const XImage* mask);
// The ARGB picture over an opaque background colour (red in the low byte),
// as a 24-bit image; false under the same conditions, with a 32-bit source.
bool FlattenARGBImage(XImage* dst, const XImage* src, platform::COLORREF background);
// FlattenARGBImage(MakeARGBImage(src, mask), white) in one step, for a
// 24-bit image: white where the mask is pure white (the destination shares
// the source's pixel block when that changes nothing); false under the
// same conditions.
bool FlattenMaskedImage(XImage* dst, const XImage* src, const XImage* mask);
