/*
 * Moves pixel data between XImage and Dib for the pixel operations: DibOf opens an image's blocks,
 * and TakeDib or TakeResult stores a computed DIB.
 */
#include "imaging/PixelOpsImage.h"

#include "imaging/ImageProgress.h"
#include "imaging/XImage.h"

std::optional<Dib> DibOf(const XImage& image)
{
    return Dib::fromBlocks(image.m_hDibHeader, image.m_hDibBits);
}

void TakeDib(XImage& image, Dib dib)
{
    image.m_nWidth = dib.width();
    image.m_nHeight = dib.height();
    image.m_nBitsPerPixel = dib.depth();
    image.m_hDibHeader = dib.header();
    image.m_hDibBits = dib.bits();
}

bool TakeResult(XImage& dst, DibResult result)
{
    if (!result.dib) {
        dst.m_hDibHeader.reset();
        dst.m_hDibBits.reset();
        dst.m_nErrorId = result.errorId;
        return false;
    }
    TakeDib(dst, std::move(*result.dib));
    return true;
}

DibProgress ProgressToMainWindow()
{
    // An empty callback stands for no reporting when there is no progress window.
    if (!ImageProgressWindow())
        return {};
    return ReportImageProgress;
}
