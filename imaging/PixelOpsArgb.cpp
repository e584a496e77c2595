/*
 * Adds and removes transparency at the level of XImage, leaving the pixel work to the DIB
 * functions. The three operations share one pattern: check the pointers, open the source's DIB,
 * insist on its depth, compute a new DIB, and only then touch the destination through
 * takeArgbInfo. Every refusal therefore leaves the destination as it was.
 */
#include "imaging/DibArgb.h"
#include "imaging/PixelOperations.h"
#include "imaging/PixelOpsImage.h"
#include "imaging/XImage.h"

namespace {

// Copies four descriptive fields instead of calling CopyInfo; apart from these and what TakeDib
// sets, the destination keeps its own values.
void takeArgbInfo(XImage& dst, const XImage& src, Dib dib)
{
    dst.m_strTitle = src.m_strTitle;
    dst.m_nXResolution = src.m_nXResolution;
    dst.m_nYResolution = src.m_nYResolution;
    dst.m_tTime = src.m_tTime;
    TakeDib(dst, std::move(dib));
}

}  // namespace

bool MakeARGBImage(XImage* dst, const XImage* src, const XImage* mask)
{
    if (!dst || !src || dst == src)
        return false;
    std::optional<Dib> dib = DibOf(*src);
    if (!dib || dib->depth() != 24)
        return false;
    // A mask whose DIB cannot be opened counts as no mask and does not make the call fail.
    const std::optional<Dib> maskDib = mask ? DibOf(*mask) : std::nullopt;
    std::optional<Dib> argb = MakeArgbDib(*dib, maskDib ? &*maskDib : nullptr);
    if (!argb)
        return false;
    takeArgbInfo(*dst, *src, std::move(*argb));
    return true;
}

bool FlattenARGBImage(XImage* dst, const XImage* src, platform::COLORREF background)
{
    if (!dst || !src || dst == src)
        return false;
    std::optional<Dib> dib = DibOf(*src);
    if (!dib || dib->depth() != 32)
        return false;
    std::optional<Dib> flat = FlattenArgbDib(*dib, background);
    if (!flat)
        return false;
    takeArgbInfo(*dst, *src, std::move(*flat));
    return true;
}

bool FlattenMaskedImage(XImage* dst, const XImage* src, const XImage* mask)
{
    if (!dst || !src || dst == src)
        return false;
    std::optional<Dib> dib = DibOf(*src);
    if (!dib || dib->depth() != 24)
        return false;
    const std::optional<Dib> maskDib = mask ? DibOf(*mask) : std::nullopt;
    std::optional<Dib> flat = FlattenMaskedDib(*dib, maskDib ? &*maskDib : nullptr);
    if (!flat)
        return false;
    takeArgbInfo(*dst, *src, std::move(*flat));
    return true;
}
