/*
 * Paints a filled, stroked and shadowed shape by building it in a transparent buffer of its own
 * and then blending that buffer onto the target. Both public drawing functions pass through
 * drawEffectShape and differ only in how the fill is laid down. ComputeEffectCanvas fixes the
 * buffer size and the shape's place in it, and the same place is subtracted again when the buffer
 * is positioned on the target. BlendOverAsStored clips to the target, so shapes may hang over its
 * edges.
 */
#include "imaging/EffectRect.h"

#include "imaging/EffectGeometry.h"
#include "imaging/RoundRectRaster.h"
#include "imaging/StrokeAndShadow.h"

#include <algorithm>

namespace {

// A 32-bit QImage has no padding between its rows, so the pixels can be indexed as y * width + x.
// The non-const bits() also detaches the image from any copy sharing its data.
uint32_t* argbBits(QImage& image)
{
    return reinterpret_cast<uint32_t*>(image.bits());
}

void drawEffectShape(QImage& target, int left, int top, int right, int bottom, int corner, bool rounded, uint32_t fill,
                     int strokeWidth, uint32_t strokeColour, float shadowOpacity, int shadowDistance, int shadowSize,
                     float shadowAngle)
{
    const int w = right - left;
    const int h = bottom - top;
    if (w < 1 || h < 1)
        return;
    const int g = std::max(strokeWidth, 0);
    // Room for the shadow is always left, even when it is not drawn, so the
    // shape sits at the same place whatever the opacity.
    const EffectCanvas area = ComputeEffectCanvas(w, h, g, true, shadowDistance, shadowSize, shadowAngle);
    QImage buffer(area.width, area.height, QImage::Format_ARGB32);
    if (buffer.isNull())
        return;
    // QImage leaves new pixels uninitialised. Zero is fully transparent and makes the later blend
    // keep the target pixel exactly, as 0 + t * 255 / 255 = t.
    buffer.fill(0u);
    uint32_t* pixels = argbBits(buffer);
    if (rounded) {
        FillRoundRect(pixels, area.width, area.height, area.pictureX, area.pictureY, w, h, corner, fill);
    } else {
        for (int y = 0; y < h; ++y)
            std::fill_n(pixels + size_t(area.pictureY + y) * size_t(area.width) + area.pictureX, w, fill);
    }
    // The stroke is applied before the shadow, on the fill alone, so the shadow is cast by the
    // stroked shape.
    ApplyStroke(pixels, area.width, area.height, g, strokeColour);
    if (shadowOpacity != 0.0f)
        ApplyDropShadow(pixels, area.width, area.height, shadowOpacity, shadowDistance, shadowSize, shadowAngle, true,
                        true);
    BlendOverAsStored(target, buffer, left - area.pictureX, top - area.pictureY);
}

}  // namespace

void BlendOverAsStored(QImage& target, const QImage& source, int x, int y)
{
    if (target.isNull() || source.isNull())
        return;
    const QImage::Format format = target.format();
    // These three formats hold a pixel in one 32-bit word, which the loop below relies on.
    if (format != QImage::Format_ARGB32 && format != QImage::Format_RGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        target.convertTo(QImage::Format_ARGB32);
    const QImage src =
        source.format() == QImage::Format_ARGB32 ? source : source.convertToFormat(QImage::Format_ARGB32);
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    // The sums are made in 64 bits because x + width could overflow an int. When the images do not
    // overlap, the end is not above the start and the loops do not run.
    const int x1 = int(std::min<int64_t>(int64_t(x) + src.width(), target.width()));
    const int y1 = int(std::min<int64_t>(int64_t(y) + src.height(), target.height()));
    for (int ty = y0; ty < y1; ++ty) {
        const auto* s = reinterpret_cast<const uint32_t*>(src.constScanLine(ty - y));
        auto* t = reinterpret_cast<uint32_t*>(target.scanLine(ty));
        for (int tx = x0; tx < x1; ++tx) {
            const uint32_t sp = s[tx - x];
            const uint32_t keep = 255 - (sp >> 24);
            const uint32_t tp = t[tx];
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // With source alpha 128, a source byte of 200 over a target byte of 100 gives 200
                // + 100 * 127 / 255 = 249. The alpha byte follows the same rule, so a target alpha
                // of 255 stays 255. The cap is needed because a colour byte may exceed its alpha:
                // 255 over 255 here would give 382 and spill into the next channel.
                const uint32_t v = ((sp >> shift) & 0xFFu) + ((tp >> shift) & 0xFFu) * keep / 255;
                out |= std::min(v, 255u) << shift;
            }
            t[tx] = out;
        }
    }
}

void DrawEffectRect(QImage& target, int left, int top, int right, int bottom, uint32_t fill, int strokeWidth,
                    uint32_t strokeColour, float shadowOpacity, int shadowDistance, int shadowSize, float shadowAngle)
{
    drawEffectShape(target, left, top, right, bottom, 0, false, fill, strokeWidth, strokeColour, shadowOpacity,
                    shadowDistance, shadowSize, shadowAngle);
}

void DrawEffectRoundRect(QImage& target, int left, int top, int right, int bottom, int corner, uint32_t fill,
                         int strokeWidth, uint32_t strokeColour, float shadowOpacity, int shadowDistance,
                         int shadowSize, float shadowAngle)
{
    drawEffectShape(target, left, top, right, bottom, corner, true, fill, strokeWidth, strokeColour, shadowOpacity,
                    shadowDistance, shadowSize, shadowAngle);
}
