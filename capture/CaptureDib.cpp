/*
 * Allocates the capture buffers' pixel blocks and draws into them in place. Allocation comes
 * first: it sets the image's size and depth, which the drawing functions then use to clip and to
 * find their rows. Fills, blends and image copies clip to the picture and do nothing without a
 * DIB, whereas a screen grab reports failure instead of clipping to it. Grabbed bands and Qt
 * images share the same route into 24-bit rows, described by a GrabbedPixels.
 */
#include "capture/CaptureDib.h"

#include "imaging/CaptureBuffers.h"
#include "imaging/XImage.h"
#include "platform/imaging/MemoryBlock.h"
#include "platform/x11/GrabbedPixels.h"
#include "platform/x11/ScreenGrabber.h"

#include <algorithm>

using platform::Point;
using platform::Rect;

namespace {

Rect pictureRect(const XImage& image)
{
    return {0, 0, image.m_nWidth, image.m_nHeight};
}

}  // namespace

// The old DIB goes first, so a failure never leaves the previous picture behind. An empty size
// returns false without setting an error id; only a failed allocation sets one.
bool AllocateCaptureDib(XImage& image, int width, int height, bool overwritten, int bitsPerPixel)
{
    image.FreeDIB();
    image.m_nWidth = std::max(width, 0);
    image.m_nHeight = std::max(height, 0);
    image.m_nBitsPerPixel = bitsPerPixel;
    if (width <= 0 || height <= 0)
        return false;
    const size_t size = size_t(image.GetBitsSize());
    platform::MemoryBlock bits =
        overwritten ? platform::MemoryBlock::allocateForOverwrite(size) : platform::MemoryBlock::allocate(size);
    if (!bits || !image.AllocHeader()) {
        image.m_nErrorId = IDS_INSUFFICIENT_MEMORY;
        return false;
    }
    // A grab that covers every pixel need not have them cleared first; only
    // the row padding would stay unwritten.
    const qsizetype rowBytes = image.GetRowBytes();
    // With rows padded to four bytes, 5 pixels at 24 bits use 15 of 16 bytes, so one byte per row
    // is cleared.
    const qsizetype pixelBytes = qsizetype(width) * (bitsPerPixel / 8);
    if (overwritten && rowBytes > pixelBytes) {
        for (int y = 0; y < height; ++y)
            std::fill_n(bits.data() + rowBytes * y + pixelBytes, rowBytes - pixelBytes, uint8_t(0));
    }
    image.m_hDibBits = std::move(bits);
    return true;
}

bool PrepareCaptureBuffers(int width, int height, bool pictureOverwritten, int pictureBits)
{
    // If the picture fails, the mask is not touched; if only the mask fails, the picture keeps its
    // new DIB.
    return AllocateCaptureDib(*g_pCaptureImage, width, height, pictureOverwritten, pictureBits) &&
           AllocateCaptureDib(*g_pCaptureMask, width, height);
}

void FillDibRect(XImage& image, const Rect& rect, platform::COLORREF color)
{
    const Rect area = rect.intersected(pictureRect(image));
    if (area.isEmpty() || !image.HasDIB())
        return;
    // A COLORREF holds red in its low byte: 0x0000FF is pure red and is written as the bytes 0, 0,
    // 255.
    const uint8_t blue = uint8_t(color >> 16), green = uint8_t(color >> 8), red = uint8_t(color);
    for (int y = area.top; y < area.bottom; ++y) {
        uint8_t* pixel = image.GetDibRow(y) + qsizetype(area.left) * 3;
        // Greys, black and white have three equal bytes, so the row can be filled bytewise.
        if (blue == green && green == red) {
            std::fill_n(pixel, qsizetype(area.width()) * 3, red);
            continue;
        }
        for (int x = area.left; x < area.right; ++x, pixel += 3) {
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
        }
    }
}

void BlendIntoDib(XImage& image, const QImage& argb, Point at)
{
    if (argb.isNull() || !image.HasDIB())
        return;
    const QImage source = argb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const Rect area = Rect::fromXYWH(at.x, at.y, source.width(), source.height()).intersected(pictureRect(image));
    // An opaque 32-bit pixel stays opaque: only its colour bytes change.
    const int pixelBytes = image.m_nBitsPerPixel / 8;
    for (int y = area.top; y < area.bottom; ++y) {
        // With at.x = -3 the area starts at picture column 0 and reading starts at source column
        // 3.
        const auto* src = reinterpret_cast<const QRgb*>(source.constScanLine(y - at.y)) + (area.left - at.x);
        uint8_t* dst = image.GetDibRow(y) + qsizetype(area.left) * pixelBytes;
        for (int x = area.left; x < area.right; ++x, ++src, dst += pixelBytes) {
            // The source colour is already multiplied by its alpha, so only the old pixel is
            // weighted. Alpha 128 with red 128 over red 200: keep is 127, (200 * 127 + 127) / 255
            // is 100, and the result is 228.
            const int keep = 255 - qAlpha(*src);
            dst[0] = uint8_t(qBlue(*src) + (dst[0] * keep + 127) / 255);
            dst[1] = uint8_t(qGreen(*src) + (dst[1] * keep + 127) / 255);
            dst[2] = uint8_t(qRed(*src) + (dst[2] * keep + 127) / 255);
        }
    }
}

void CopyImageIntoDib(XImage& image, const QImage& source, const Rect& from, Point to)
{
    if (source.isNull() || !image.HasDIB())
        return;
    // The part of `from` inside the source, then the part of that inside the picture.
    Rect part = from.intersected({0, 0, source.width(), source.height()});
    // What was cut off the source's left or top moves the target by as much: from.left = -4 and
    // to.x = 10 start at column 14.
    const Rect target =
        Rect::fromXYWH(to.x + part.left - from.left, to.y + part.top - from.top, part.width(), part.height())
            .intersected(pictureRect(image));
    if (target.isEmpty())
        return;
    // Maps the clipped target back to the source: from.left = 0 and to.x = -5 start reading at
    // column 5.
    part =
        Rect::fromXYWH(from.left + target.left - to.x, from.top + target.top - to.y, target.width(), target.height());
    // Both accepted formats keep colour in the same bits, which the masks below rely on; alpha is
    // ignored.
    const QImage rgb = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB32);
    platform::GrabbedPixels pixels;
    // Points into rgb, which must outlive the copy. The stride stays that of the whole image, not
    // of the part.
    pixels.data = rgb.constScanLine(part.top) + qsizetype(part.left) * 4;
    pixels.width = part.width();
    pixels.height = part.height();
    pixels.bytesPerLine = rgb.bytesPerLine();
    pixels.bitsPerPixel = 32;
    pixels.redMask = 0xFF0000;
    pixels.greenMask = 0x00FF00;
    pixels.blueMask = 0x0000FF;
    platform::CopyToDib24(pixels, image.m_hDibBits.data(), image.GetRowBytes(), image.m_nHeight, target.topLeft());
}

bool CopyScreenIntoDib(XImage& image, const Rect& from, Point to)
{
    if (!image.HasDIB())
        return false;
    platform::ScreenGrabber& grabber = platform::ScreenGrabber::shared();
    if (!grabber.isOpen())
        return false;
    // Counts as success, with the picture's pixels left as they were.
    if (from.intersected(grabber.screenRect()).isEmpty())
        return true;  // nothing of it lies on the screen
    bool fits = true;
    const bool grabbed = grabber.grab(from, [&](const platform::GrabbedPixels& band, Point at) {
        const Rect target = Rect::fromXYWH(to.x + at.x, to.y + at.y, band.width, band.height);
        // A band that would cross the picture's edge is skipped whole, and so is each later one;
        // bands already copied stay, but the result is false.
        fits = fits && target.intersected(pictureRect(image)) == target;
        if (!fits)
            return;
        if (image.m_nBitsPerPixel == 32)
            platform::CopyToOpaqueRows(band, image.m_hDibBits.data(), image.GetRowBytes(), target.topLeft());
        else
            platform::CopyToDib24(band, image.m_hDibBits.data(), image.GetRowBytes(), image.m_nHeight,
                                  target.topLeft());
    });
    return grabbed && fits;
}
