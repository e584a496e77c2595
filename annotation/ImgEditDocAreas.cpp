/*
 * Edits the pixels of picture layers in place, and replaces a colour across the whole flattened
 * document. Blur, erase and highlight share one path: fetch the layer's pixels as 32-bit ARGB, cut
 * the rectangle to the layer, change the rows, then call AutoSaveChanges even if the object had no
 * pixels. The row helpers check no bounds, so clipping has to come before any row access. The
 * colour replacement works on a global image instead and hands its result to the document host.
 */
#include "annotation/DDBImage.h"
#include "annotation/DocumentLinks.h"
#include "annotation/ImgEditDoc.h"
#include "imaging/ArgbComposite.h"
#include "imaging/BoxBlur.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/PixelOperations.h"
#include "platform/core/Color.h"

#include <vector>

using platform::Rect;

namespace {

// The layer's pixels when the object is a picture layer that has some.
QImage* PixelsOf(CDrawable* layer)
{
    // A null layer fails the cast as well, so the area operations may be given any object or none.
    auto* image = dynamic_cast<CDDBImage*>(layer);
    if (!image || image->GetImage().isNull())
        return nullptr;
    QImage& pixels = image->EditPixels();
    // The row helpers treat a pixel as one uint32_t, so other formats are converted first. Since
    // pixels is a reference, the converted image stays in the layer.
    if (pixels.format() != QImage::Format_ARGB32)
        pixels = pixels.convertToFormat(QImage::Format_ARGB32);
    return &pixels;
}

Rect ClippedTo(const QImage& pixels, int left, int top, int right, int bottom)
{
    // On a 100 x 80 layer, (-5, 10, 120, 30) becomes (0, 10, 100, 30).
    return Rect{left, top, right, bottom}.intersected(Rect{0, 0, pixels.width(), pixels.height()});
}

uint32_t* RowOf(QImage& pixels, int y)
{
    return reinterpret_cast<uint32_t*>(pixels.scanLine(y));
}

// The rectangle's pixels, rows packed one after another.
std::vector<uint32_t> CopyOut(QImage& pixels, const Rect& r)
{
    std::vector<uint32_t> block;
    block.reserve(size_t(r.width()) * size_t(r.height()));
    for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* row = RowOf(pixels, y);
        block.insert(block.end(), row + r.left, row + r.right);
    }
    return block;
}

void CopyIn(QImage& pixels, const Rect& r, const std::vector<uint32_t>& block)
{
    // The block must hold exactly width times height pixels of the same rectangle, as CopyOut
    // packs them.
    auto from = block.begin();
    for (int y = r.top; y < r.bottom; ++y, from += r.width())
        std::copy(from, from + r.width(), RowOf(pixels, y) + r.left);
}

// The flattened picture's colours (0x00RRGGBB) with red in the low byte,
// as the work image's colour replacement reads them.
platform::COLORREF AsColorRef(uint32_t rgb)
{
    // 0x00112233 gives red 0x11, green 0x22 and blue 0x33, packed as 0x00332211; the casts drop an
    // alpha byte.
    return platform::RGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
}

}  // namespace

CDDBImage* CImgEditDoc::FindTopImageLayer() const
{
    // Later elements lie above earlier ones, so the search starts at the end.
    for (int i = m_objects.GetSize() - 1; i >= 0; --i)
        if (auto* layer = dynamic_cast<CDDBImage*>(m_objects.GetAt(i)))
            return layer;
    return nullptr;
}

void CImgEditDoc::BlurImageArea(CDrawable* layer, int left, int top, int right, int bottom, int radius)
{
    if (QImage* pixels = PixelsOf(layer)) {
        const Rect r = ClippedTo(*pixels, left, top, right, bottom);
        if (!r.isEmpty()) {
            // Blurring a packed copy keeps colours outside the rectangle from bleeding in.
            std::vector<uint32_t> block = CopyOut(*pixels, r);
            BoxBlurARGB(block.data(), r.width(), r.height(), radius);
            CopyIn(*pixels, r, block);
        }
    }
    AutoSaveChanges();
}

void CImgEditDoc::EraseImageArea(CDrawable* layer, int left, int top, int right, int bottom)
{
    if (QImage* pixels = PixelsOf(layer)) {
        const Rect r = ClippedTo(*pixels, left, top, right, bottom);
        for (int y = r.top; y < r.bottom; ++y)
            std::fill(RowOf(*pixels, y) + r.left, RowOf(*pixels, y) + r.right, 0u);
    }
    AutoSaveChanges();
}

void CImgEditDoc::HighlightImageArea(CDrawable* layer, int left, int top, int right, int bottom, int radius,
                                     uint32_t inside, uint32_t outside)
{
    if (QImage* pixels = PixelsOf(layer)) {
        const Rect r = ClippedTo(*pixels, left, top, right, bottom);
        // The sharp pixels are saved before the tint and blur below overwrite them.
        std::vector<uint32_t> kept = CopyOut(*pixels, r);
        for (int y = 0; y < pixels->height(); ++y) {
            uint32_t* row = RowOf(*pixels, y);
            for (int x = 0; x < pixels->width(); ++x)
                row[x] = CompositeARGB(outside, row[x]);
        }
        // The layer is passed as one block starting at row 0, which relies on rows of exactly
        // width pixels without padding.
        if (radius > 0)
            BoxBlurARGB(RowOf(*pixels, 0), pixels->width(), pixels->height(), radius);
        for (uint32_t& pixel : kept)
            pixel = CompositeARGB(inside, pixel);
        // Written last, so that the sharp area replaces its blurred version.
        CopyIn(*pixels, r, kept);
    }
    AutoSaveChanges();
}

void CImgEditDoc::ReplaceColor(uint32_t oldColor, uint32_t newColor)
{
    XImage& work = *g_pCaptureImage;
    if (!RenderToImage(&work))
        return;
    // The pixels to change are the flattened ones, never an older block.
    work.FreeDIB();
    if (work.MakeDIB()) {
        ReplaceColorInCaptureImage(AsColorRef(oldColor), AsColorRef(newColor));
        work.BitmapFromDIB();
    }
    CurrentDocumentHost().ApplyWorkImageResult();
}
