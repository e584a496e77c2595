/*
 * Prepares a picture for the effect chain and hands the result to dst. Picture and mask are
 * brought to 24 bits where needed, merged into one ARGB image, and moved through ApplyEffectChain.
 * The chain reads g_ImageEffectSettings and the mask comes from g_pCaptureMask, so both must be
 * set beforehand.
 */
#include "imaging/ImageEffects.h"

#include "imaging/CaptureBuffers.h"
#include "imaging/EffectChain.h"
#include "imaging/PixelOperations.h"
#include "imaging/PixelOpsImage.h"
#include "imaging/XImage.h"
#include "settings/ImageEffectSettings.h"

void ApplyImageEffects(XImage* dst, const XImage* src, const TearRandom& random)
{
    if (!dst || !src)
        return;
    // Pictures of fewer bits and their masks (of the picture's depth) go
    // through 24-bit copies that live for this call only.
    const XImage* picture = src;
    const XImage* mask = g_pCaptureMask.get();
    // Declared outside the branch because picture and mask may point to them until MakeARGBImage
    // has run.
    XImage picture24;
    XImage mask24;
    if (src->m_nBitsPerPixel != 24) {
        ExpandTo24Bit(&picture24, src);
        picture = &picture24;
        if (mask && mask->HasDIB() && mask->m_nBitsPerPixel != 24) {
            ExpandTo24Bit(&mask24, mask);
            mask = &mask24;
        }
    }

    XImage work;
    if (!MakeARGBImage(&work, picture, mask))
        return;
    std::optional<Dib> argb = DibOf(work);
    work.FreeDIB();
    if (!argb)
        return;
    std::optional<Dib> result = ApplyEffectChain(std::move(*argb), g_ImageEffectSettings, random);
    // This is the first write to dst; the earlier returns leave it as it came.
    if (result)
        TakeDib(*dst, std::move(*result));
}
