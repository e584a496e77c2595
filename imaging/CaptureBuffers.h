#pragma once

#include "imaging/XImage.h"

#include <memory>

// The two process-wide capture buffers: the picture of the last capture
// (also the editor's work image) and its shape mask, the same size and depth,
// white where a place lies outside the captured shape. Neither is ever null:
// each starts as an empty image and is replaced by a new empty one whenever it
// is handed on.
extern std::unique_ptr<XImage> g_pCaptureImage;
extern std::unique_ptr<XImage> g_pCaptureMask;

// Hands the picture on and puts a new empty image in its place.
std::unique_ptr<XImage> TakeCaptureImage();
std::unique_ptr<XImage> TakeCaptureMask();

// Puts new empty images in both buffers. The settings load calls it
// through its resetCaptureBuffers seam.
void ResetCaptureBuffers();
