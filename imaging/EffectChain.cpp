/*
 * Runs the switched-on effects over one 32-bit picture in two stages. Glare and torn edges change
 * the pixels in place at the picture's own size. Stroke and shadow reach past the edges, so the
 * picture is first copied onto a larger canvas and they work there. With neither of them on, the
 * first stage's buffer is the result.
 */
#include "imaging/EffectChain.h"

#include "imaging/EffectGeometry.h"
#include "imaging/GradientOverlay.h"
#include "imaging/StrokeAndShadow.h"
#include "settings/ImageEffectSettings.h"

#include <algorithm>
#include <cstring>

namespace {

// The effects step from row to row by the width alone, so the 32-bit rows must follow row 0
// without gaps.
uint32_t* pixelsOf(Dib& argb)
{
    return reinterpret_cast<uint32_t*>(argb.row(0));
}

// A white sheen fading down over the top third and one growing towards the
// bottom edge over the last fifth; the band between stays as it is.
void applyGlare(Dib& argb, float amount)
{
    const int w = argb.width();
    const int h = argb.height();
    // With bandOnly set, the rows on the end points are skipped: for h = 300 the two calls change
    // rows 1 to 99 and 241 to 299.
    ApplyGradientOverlay(pixelsOf(argb), w, h, 0, 0, 0, h / 3, 0xFFFFFFFFu, 0x35FFFFFFu, amount, true);
    ApplyGradientOverlay(pixelsOf(argb), w, h, 0, TruncToInt(0.8 * h), 0, h, 0x00FFFFFFu, 0x7FFFFFFFu, amount, true);
}

}  // namespace

bool AnyImageEffectOn(const ImageEffectSettings& settings)
{
    return settings.enableFX != 0 &&
           (settings.glare.enabled || settings.tear.enabled || settings.stroke.enabled || settings.dropShadow.enabled);
}

std::optional<Dib> ApplyEffectChain(Dib argb, const ImageEffectSettings& settings, const TearRandom& random)
{
    if (argb.depth() != 32)
        return std::nullopt;
    const bool fx = settings.enableFX != 0;
    const bool glare = fx && settings.glare.enabled;
    const bool tear = fx && settings.tear.enabled;
    const bool stroke = fx && settings.stroke.enabled;
    const bool shadow = fx && settings.dropShadow.enabled;
    const int w = argb.width();
    const int h = argb.height();

    if (glare)
        applyGlare(argb, settings.glare.amount);
    if (tear)
        ApplyTornEdges(pixelsOf(argb), w, h, settings.tear.max, settings.tear.min, 0.0f, settings.tear.size,
                       settings.tear.uniform != 0, settings.tear.sides, random);
    if (!stroke && !shadow)
        return argb;

    // A negative radius would shrink the canvas and put the picture at a negative offset, hence
    // the floor of 0.
    const int radius = stroke ? std::max(settings.stroke.radius, 0) : 0;
    const auto& s = settings.dropShadow;
    const EffectCanvas area = ComputeEffectCanvas(w, h, radius, shadow, s.distance, s.size, s.angle);
    auto canvas = Dib::allocate(area.width, area.height, 32);
    if (!canvas)
        return std::nullopt;
    for (int y = 0; y < h; ++y)
        std::memcpy(canvas->row(area.pictureY + y) + 4 * size_t(area.pictureX), argb.row(y), 4 * size_t(w));
    argb = Dib();

    uint32_t* pixels = pixelsOf(*canvas);
    // The stroke goes first so that the shadow is made from the stroked outline.
    if (stroke)
        ApplyStroke(pixels, area.width, area.height, radius, settings.stroke.color);
    if (shadow)
        ApplyDropShadow(pixels, area.width, area.height, s.opacity, s.distance, s.size, s.angle, true, true);
    return canvas;
}
