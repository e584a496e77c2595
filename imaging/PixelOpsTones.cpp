/*
 * Changes tones and colours of images. The grey, negative and black-and-white operations go
 * through run, which checks the depth, copies the source's information and stores a new DIB in the
 * destination. Colour replacement differs: it works on the given image itself and has no
 * destination.
 */
#include "imaging/CaptureBuffers.h"
#include "imaging/DibTones.h"
#include "imaging/PixelOperations.h"
#include "imaging/PixelOpsImage.h"
#include "imaging/XImage.h"
#include "settings/BlackWhiteTable.h"

#include <algorithm>

namespace {

// Runs a DIB operation from src into dst; sources of other depths make
// nothing and leave dst alone.
template <typename Operation>
void run(XImage* dst, const XImage* src, std::initializer_list<int> depths, int nameId, Operation operation)
{
    if (!dst || !src)
        return;
    std::optional<Dib> dib = DibOf(*src);
    if (!dib || std::find(depths.begin(), depths.end(), dib->depth()) == depths.end())
        return;
    dst->CopyInfo(*src);
    if (TakeResult(*dst, operation(*dib)) && nameId)
        dst->m_nTitleId = nameId;
}

}  // namespace

void GrayscaleImage(XImage* dst, const XImage* src)
{
    run(dst, src, {4, 8, 24}, IDS_GRAYSCALE, [](const Dib& dib) { return GrayscaleDib(dib, ProgressToMainWindow()); });
}

void InvertImage(XImage* dst, const XImage* src)
{
    run(dst, src, {1, 4, 8, 24}, IDS_INVERT, [](const Dib& dib) { return InvertDib(dib, ProgressToMainWindow()); });
}

void ConvertToBlackWhite(XImage* dst, const XImage* src)
{
    run(dst, src, {4, 8, 24}, IDS_BLACK_AND_WHITE,
        [](const Dib& dib) { return BlackWhiteDib(dib, g_BlackWhiteTable.entries, ProgressToMainWindow()); });
}

void ReplaceColorInImage(XImage* image, platform::COLORREF from, platform::COLORREF to)
{
    if (!image)
        return;
    std::optional<Dib> dib = DibOf(*image);
    if (!dib)
        return;
    StoredArea area{0, 0, dib->width(), dib->height()};
    if (image->m_bCropped) {
        // Rows are stored bottom-up, so the bottom margin gives the first row. In a 100 x 80
        // image, margins of left 10, top 5, right 20 and bottom 15 give columns 10 to 80 and rows
        // 15 to 75.
        const platform::Rect& margins = image->m_rcCropMargins;
        area = {margins.left, margins.bottom, dib->width() - margins.right, dib->height() - margins.top};
    }
    // No TakeDib follows, because dib was opened on the image's own blocks.
    ReplaceColourInDib(*dib, from, to, area, ProgressToMainWindow());
}

void ReplaceColorInCaptureImage(platform::COLORREF from, platform::COLORREF to)
{
    ReplaceColorInImage(g_pCaptureImage.get(), from, to);
}
