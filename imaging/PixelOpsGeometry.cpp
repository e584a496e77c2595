/*
 * Frames, expands and scales pictures by opening the source's DIB, computing a new one and storing
 * it with TakeResult. None of the functions calls CopyInfo, so title and time stay the
 * destination's own. A null image or a source without a usable DIB leaves the destination
 * untouched, while a failed computation clears its blocks and sets its error id.
 */
#include "imaging/DibFrame.h"
#include "imaging/DibScaling.h"
#include "imaging/PixelOperations.h"
#include "imaging/PixelOpsImage.h"
#include "imaging/XImage.h"
#include "settings/FrameSettings.h"

void AddImageFrame(XImage* dst, const XImage* src)
{
    AddImageFrame(dst, src, g_FrameSettings.frameWidth, g_FrameSettings.matWidth, g_FrameSettings.frameColor,
                  g_FrameSettings.matColor);
}

void AddImageFrame(XImage* dst, const XImage* src, int frameWidth, int matWidth, platform::COLORREF frameColor,
                   platform::COLORREF matColor)
{
    if (!dst || !src)
        return;
    std::optional<Dib> dib = DibOf(*src);
    if (!dib)
        return;
    // The resolution goes with the picture: a framed picture prints at the
    // same size per pixel as the one it was made from.
    dst->m_nXResolution = src->m_nXResolution;
    dst->m_nYResolution = src->m_nYResolution;
    const FrameStyle style{frameWidth, matWidth, frameColor, matColor};
    // The name is set only on success; the resolution copied above stays even when framing fails.
    if (TakeResult(*dst, FrameDib(*dib, style, ProgressToMainWindow())))
        dst->m_nTitleId = IDS_FRAME;
}

void ExpandTo24Bit(XImage* dst, const XImage* src)
{
    if (!dst || !src)
        return;
    if (std::optional<Dib> dib = DibOf(*src))
        TakeResult(*dst, ExpandDibTo24Bit(*dib));
}

void ScaleImage(XImage* dst, const XImage* src, int width, int height)
{
    if (!dst || !src || width < 1 || height < 1)
        return;
    if (std::optional<Dib> dib = DibOf(*src))
        TakeResult(*dst, ScaleDib(*dib, width, height, ProgressToMainWindow()));
}
