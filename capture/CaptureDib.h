#pragma once

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

#include <QImage>

class XImage;

// The grabs fill the capture buffers as DIBs directly (24 bits: blue, green,
// red, rows bottom-up; 32 bits: the editor's opaque ARGB rows, top-down) and
// draw on them with these loops, so a capture needs no device bitmap and no
// conversion before the completion.

// Gives both capture buffers a DIB of the size, the picture first (of
// pictureBits, 24 or 32; the mask always 24); false (the grab ends) when
// either cannot be had. The mask is black; so is the picture, unless
// `pictureOverwritten` promises that the caller writes every pixel of it.
bool PrepareCaptureBuffers(int width, int height, bool pictureOverwritten = false, int pictureBits = 24);
// A new zero-filled (black) DIB of the size and bits (24 or 32), or, when
// `overwritten`, one whose pixels the caller fills whole (only the row
// padding is cleared); false with m_nErrorId 3129 when the memory cannot be
// had, or for an empty size.
bool AllocateCaptureDib(XImage& image, int width, int height, bool overwritten = false, int bitsPerPixel = 24);
// Fills the part of the rectangle (picture coordinates) that lies in the
// picture.
void FillDibRect(XImage& image, const platform::Rect& rect, platform::COLORREF color);
// Lays a premultiplied ARGB image over the picture (24 bits, or opaque 32
// bits) with its top-left corner at `at`; what falls outside is clipped.
void BlendIntoDib(XImage& image, const QImage& argb, platform::Point at);
// Copies the part of `source` (Format_RGB32) at `from` into the picture at
// `to`; what lies outside either is left alone.
void CopyImageIntoDib(XImage& image, const QImage& source, const platform::Rect& from, platform::Point to);
// Grabs the screen rectangle (root coordinates) into the picture (24 or 32
// bits) at `to`; false when the screen cannot be grabbed.
bool CopyScreenIntoDib(XImage& image, const platform::Rect& from, platform::Point to);
