#include "imaging/DibArgb.h"
#include "imaging/PixelOperations.h"
#include "imaging/PixelOpsImage.h"
#include "imaging/XImage.h"

namespace {

void takeArgbInfo(XImage& dst, const XImage& src, Dib dib)
{
    dst.m_strTitle = src.m_strTitle;
    dst.m_nXResolution = src.m_nXResolution;
    dst.m_nYResolution = src.m_nYResolution;
    dst.m_tTime = src.m_tTime;
    TakeDib(dst, std::move(dib));
}

// `dst` takes `src`'s place with the converted pixels; false, with `dst`
// untouched, when `src` is not of `depth` bits or the conversion fails.
template <typename Convert>
bool convertInto(XImage* dst, const XImage* src, int depth, Convert convert)
{
    if (!dst || !src || dst == src)
        return false;
    const std::optional<Dib> dib = DibOf(*src);
    if (!dib || dib->depth() != depth)
        return false;
    std::optional<Dib> converted = convert(*dib);
    if (!converted)
        return false;
    takeArgbInfo(*dst, *src, std::move(*converted));
    return true;
}

}  // namespace

bool MakeARGBImage(XImage* dst, const XImage* src, const XImage* mask)
{
    return convertInto(dst, src, 24, [mask](const Dib& dib) {
        const std::optional<Dib> maskDib = mask ? DibOf(*mask) : std::nullopt;
        return MakeArgbDib(dib, maskDib ? &*maskDib : nullptr);
    });
}

bool FlattenARGBImage(XImage* dst, const XImage* src, platform::COLORREF background)
{
    return convertInto(dst, src, 32, [background](const Dib& dib) { return FlattenArgbDib(dib, background); });
}

bool FlattenMaskedImage(XImage* dst, const XImage* src, const XImage* mask)
{
    return convertInto(dst, src, 24, [mask](const Dib& dib) {
        const std::optional<Dib> maskDib = mask ? DibOf(*mask) : std::nullopt;
        return FlattenMaskedDib(dib, maskDib ? &*maskDib : nullptr);
    });
}
