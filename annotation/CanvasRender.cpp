/*
 * Paints a document by blending the effect images of its objects, in list order, over a
 * background-coloured band. An effect image is a cached picture of an object with its shadow;
 * RenderObjects has RenderEffectImage rebuild it when it is stale, the object is selected or the
 * size no longer matches. Both take the area from EffectArea, so the image and its place in the
 * band agree. RenderToBitmap works through RenderBand and RenderObjects, while PictureShownAlone
 * finds the case where the stored pixels already are the result.
 */
#include "annotation/Canvas.h"

#include "annotation/DDBImage.h"
#include "annotation/DrawableArray.h"
#include "imaging/ArgbComposite.h"
#include "imaging/StrokeAndShadow.h"

#include <QPainter>

#include <algorithm>
#include <climits>

using platform::Rect;

namespace {

// Room left round an object for its anti-aliased edges; pictures need none.
constexpr int64_t kEffectMargin = 10;
// Pixels of a canvas's effect image that its drawing left untouched.
constexpr uint32_t kUntouchedMarker = 0xCCCCCCCCu;

// The edges are 64-bit because adding a margin to an extreme 32-bit coordinate, or taking the
// width of such a box, could overflow int32_t. An object outside the widened canvas gives a width
// or height below 1.
struct Area {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
    int64_t width() const { return right - left; }
    int64_t height() const { return bottom - top; }
};

// The document area an object's effect image covers: its decorated bounds
// with room for its shadow, cut down to the canvas widened by that room.
// Every pixel on the canvas comes out as from the whole object, since
// nothing further out casts a shadow onto it, and a file's absurd boxes do
// not become absurd images.
Area EffectArea(const CDrawable& d, const Rect& canvas)
{
    // The outline is used unchecked, so callers must rule out null first. A shadow of distance 8
    // and size 4 makes the room 10 + 8 + 4 = 22, or 12 for a picture.
    const Rect b = d.GetOutline()->GetBounds(true);
    int64_t m = kEffectMargin;
    if (d.IsShadowOn())
        m += int64_t(d.GetShadow().distance) + d.GetShadow().size;
    if (d.IsKindOf(QV_RUNTIME_CLASS(CDDBImage)))
        m -= kEffectMargin;
    return {std::max<int64_t>(b.left - m, canvas.left - m), std::max<int64_t>(b.top - m, canvas.top - m),
            std::min<int64_t>(int64_t(b.right) + m, int64_t(canvas.right) + m),
            std::min<int64_t>(int64_t(b.bottom) + m, int64_t(canvas.bottom) + m)};
}

uint32_t OpaqueArgb(platform::COLORREF c)
{
    // A COLORREF has red in its low byte where an ARGB pixel has blue, so 0x000000FF becomes
    // 0xFFFF0000.
    return 0xFF000000u | (uint32_t(platform::GetRValue(c)) << 16) | (uint32_t(platform::GetGValue(c)) << 8) |
           platform::GetBValue(c);
}

bool EveryPixelOpaque(const QImage& image)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        // ANDing a row leaves the alpha at 0xFF just when every pixel in it has that alpha; a
        // single 0xFE shows up in the test after the row.
        uint32_t all = 0xFFFFFFFFu;
        for (int x = 0; x < width; ++x)
            all &= row[x];
        if ((all >> 24) != 0xFF)
            return false;
    }
    return true;
}

}  // namespace

const QImage* CCanvas::PictureShownAlone(const CDrawableArray& objects, int32_t x, int32_t y, int32_t width,
                                         int32_t height) const
{
    // Two elements are the canvas and one object. The cheap tests come first, so the pixels are
    // scanned just for a document that passed all the others.
    if (objects.GetSize() != 2)
        return nullptr;
    const CDrawable& d = *objects.GetAt(1);
    const COutline* outline = d.GetOutline();
    const QImage* pixels = d.BitmapPixels();
    if (!d.IsKindOf(QV_RUNTIME_CLASS(CDDBImage)) || d.IsDeleted() || d.IsShadowOn() || d.GetOpacity() < 1.0f ||
        !outline || outline->IsTracking() || outline->GetLineWidth() > 1 || !pixels ||
        pixels->format() != QImage::Format_ARGB32)
        return nullptr;
    // The area RenderObjects gives the picture's effect image is then the
    // picture itself, drawn without its outline and blended over the
    // background as it is.
    const Rect rendered = Rect::fromXYWH(x, y, width, height);
    if (Rect::fromXYWH(d.GetX(), d.GetY(), pixels->width(), pixels->height()) != rendered ||
        outline->GetRect() != rendered || outline->GetBounds(true) != rendered || GetOutlineRect() != rendered)
        return nullptr;
    return EveryPixelOpaque(*pixels) ? pixels : nullptr;
}

void CCanvas::RenderEffectImage(CDrawable& drawable) const
{
    // Cleared before the early returns, so the flag is also reset when the result is a null image.
    drawable.SetEffectStale(false);
    QImage& effect = drawable.EffectImage();
    if (!drawable.GetOutline()) {
        effect = QImage();
        return;
    }
    const Area area = EffectArea(drawable, GetOutlineRect());
    // QImage takes int sizes, and the origin is negated for Draw below. The negative of INT_MIN
    // does not fit in 32 bits, so that one value is refused as well.
    if (area.width() < 1 || area.height() < 1 || area.width() > INT_MAX || area.height() > INT_MAX ||
        area.left <= INT_MIN || area.left > INT_MAX || area.top <= INT_MIN || area.top > INT_MAX) {
        effect = QImage();
        return;
    }
    const int w = int(area.width());
    const int h = int(area.height());
    if (effect.width() != w || effect.height() != h || effect.format() != QImage::Format_ARGB32)
        effect = QImage(w, h, QImage::Format_ARGB32);
    if (effect.isNull())
        return;
    const bool isCanvas = drawable.IsKindOf(QV_RUNTIME_CLASS(CCanvas));
    // Other objects start out transparent. The canvas starts from the marker so that, after
    // drawing, untouched pixels can be made transparent and drawn ones given full alpha, before a
    // shadow is applied.
    effect.fill(isCanvas ? kUntouchedMarker : 0u);
    drawable.Draw(effect, int32_t(-area.left), int32_t(-area.top), 0);
    auto* pixels = reinterpret_cast<uint32_t*>(effect.bits());
    const size_t count = size_t(w) * size_t(h);
    if (isCanvas)
        for (size_t i = 0; i < count; ++i)
            pixels[i] = pixels[i] == kUntouchedMarker ? 0 : pixels[i] | 0xFF000000u;
    if (drawable.IsShadowOn()) {
        const ShadowRecord& s = drawable.GetShadow();
        ApplyDropShadow(pixels, w, h, s.opacity, s.distance, s.size, s.angle, true, false);
    }
}

void CCanvas::RenderObjects(QImage& band, const CDrawableArray& objects, int32_t originX, int32_t originY,
                            int32_t bandTop, int32_t bandBottom) const
{
    if (band.isNull() || band.depth() != 32)
        return;
    // With originY -100 and document rows 100 to 150, image rows 0 up to 50 are painted; both ends
    // are clipped to the image.
    const int64_t firstRow = std::max<int64_t>(int64_t(originY) + bandTop, 0);
    const int64_t endRow = std::min<int64_t>(int64_t(originY) + bandBottom, band.height());
    if (firstRow >= endRow)
        return;
    auto* bandPixels = reinterpret_cast<uint32_t*>(band.bits());
    const uint32_t background = OpaqueArgb(m_backgroundColor);
    std::fill(bandPixels + size_t(firstRow) * size_t(band.width()), bandPixels + size_t(endRow) * size_t(band.width()),
              background);

    // Element 0, the canvas, is already present as the fill above.
    for (int i = 1; i < objects.GetSize(); ++i) {
        CDrawable& d = *objects.GetAt(i);
        if (d.IsDeleted() || !d.GetOutline())
            continue;
        const Area area = EffectArea(d, GetOutlineRect());
        // This is a reference to the object's own image, so after RenderEffectImage it shows the
        // rebuilt pixels and size.
        const QImage& effect = d.EffectImage();
        if (d.IsEffectStale() || d.IsSelected() || effect.width() != area.width() || effect.height() != area.height())
            RenderEffectImage(d);
        if (effect.isNull())
            continue;
        const int64_t left = area.left + originX;
        const int64_t top = area.top + originY;
        // With top at 30 and firstRow at 40, blending starts at image row 40 from source row 10.
        // The left edge is passed on unclipped, and the test below ensures that it fits in an int.
        const int64_t from = std::max(top, firstRow);
        const int64_t to = std::min(top + effect.height(), endRow);
        if (from >= to || left >= band.width() || left + effect.width() <= 0)
            continue;
        BlendARGBBuffer(bandPixels, band.width(), band.height(), int(left), int(from), effect.width(), int(to - from),
                        reinterpret_cast<const uint32_t*>(effect.constBits()), effect.width(), effect.height(), 0,
                        int(from - top), d.GetOpacity());
    }
}

void CCanvas::RenderBand(QImage& target, const CDrawableArray& objects, int32_t originX, int32_t originY, int32_t width,
                         int32_t height, int32_t bandTop, int32_t bandBottom) const
{
    if (width < 1 || height < 1 || target.isNull())
        return;
    QImage band(width, height, QImage::Format_ARGB32);
    if (band.isNull())
        return;
    // The whole band is copied to the target, so rows outside bandTop to bandBottom come out
    // white.
    band.fill(0xFFFFFFFFu);
    RenderObjects(band, objects, originX, originY, bandTop, bandBottom);
    if (target.depth() == 32) {
        CopyPixels(target, band, 0, 0);
        return;
    }
    QPainter painter(&target);
    // Source mode replaces the target's pixels, where the default mode would blend by alpha.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, band);
}

QImage CCanvas::RenderToBitmap(const CDrawableArray& objects, int32_t x, int32_t y, int32_t width, int32_t height) const
{
    if (width < 1 || height < 1)
        return {};
    QImage bitmap(width, height, QImage::Format_ARGB32);
    if (bitmap.isNull())
        return {};
    // RenderBand overwrites this fill; it remains if RenderBand cannot get its own buffer and
    // returns early.
    bitmap.fill(OpaqueArgb(m_backgroundColor));
    RenderBand(bitmap, objects, -x, -y, width, height, y, y + height);
    return bitmap;
}
