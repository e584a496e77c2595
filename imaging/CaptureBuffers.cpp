/*
 * Holds the two shared capture images and gives each away by exchange: the empty successor is
 * built first, so these functions leave no null pointer.
 */
#include "imaging/CaptureBuffers.h"

std::unique_ptr<XImage> g_pCaptureImage = std::make_unique<XImage>();
std::unique_ptr<XImage> g_pCaptureMask = std::make_unique<XImage>();

std::unique_ptr<XImage> TakeCaptureImage()
{
    return std::exchange(g_pCaptureImage, std::make_unique<XImage>());
}

std::unique_ptr<XImage> TakeCaptureMask()
{
    return std::exchange(g_pCaptureMask, std::make_unique<XImage>());
}

void ResetCaptureBuffers()
{
    g_pCaptureImage = std::make_unique<XImage>();
    g_pCaptureMask = std::make_unique<XImage>();
}
