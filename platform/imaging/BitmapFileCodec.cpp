/*
 * Turns image files into LibraryBitmap objects and bitmaps back into packed DIBs for the writers.
 * The bytes are sniffed for their format, the matching codec yields a PackedDib, and
 * BitmapFromPackedDib wraps that as the bitmap. GIFs take a path of their own, since all their
 * frames are decoded to learn whether they are animated. Failures travel as nullopt, with the
 * first reason recorded in the caller's error string.
 */
#include "platform/imaging/BitmapFileCodec.h"

#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/EpsRenderer.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/MagickCodec.h"
#include "platform/imaging/PngCodec.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace platform {

namespace {

constexpr int kIconSide = 32;

// Keeps a reason that is already there, so a codec's more exact message is not replaced by a
// general one. The caller should therefore pass in an empty string.
template <typename T>
std::optional<T> fail(QString* error, const QString& text)
{
    if (error && error->isEmpty())
        *error = text;
    return std::nullopt;
}

std::optional<PackedDib> decodeFirst(QByteArrayView file, ImageContent content, QString* error)
{
    switch (content) {
    case ImageContent::Bmp:
        return DecodeBmp(file, error);
    case ImageContent::Png:
        return DecodePng(file, error);
    case ImageContent::Jpeg:
        return DecodeJpeg(file, error);
    case ImageContent::Eps:
        return RenderEps(file, error);
    // Formats without a codec of their own go to the Magick decoder under the name it knows; a
    // null name means that it has none for this content.
    default: {
        const char* name = MagickFormatName(content);
        if (!name)
            return fail<PackedDib>(error, QStringLiteral("Unknown image format."));
        auto frames = DecodeWithMagick(file, name, MagickFrames::First, error);
        if (!frames || frames->isEmpty())
            return std::nullopt;
        return std::move(frames->front());
    }
    }
}

}  // namespace

PackedDib PackedDibFromBitmap(const LibraryBitmap& source)
{
    // Declared out here because bitmap may point to it until the end of the function.
    LibraryBitmap widened;
    const LibraryBitmap* bitmap = &source;
    const int depth = source.bitsPerPixel();
    if (depth == 2 || depth == 3 || depth == 5 || depth == 6 || depth == 7 ||
        (depth == 16 && source.bitFields() != LibraryBitmap::BitFields{})) {
        // Depth 3 becomes 4, depth 6 becomes 8, and 16 bits with masks other than the default
        // become 24, since the result carries no masks to explain such pixels.
        widened = source.convertedToDepth(depth == 16 ? 24 : depth < 4 ? 4 : 8);
        if (widened.isNull())
            return {};
        bitmap = &widened;
    }
    PackedDib dib =
        PackedDib::withRows(bitmap->width(), bitmap->height(), bitmap->bitsPerPixel(), bitmap->pixelBlock());
    if (dib.isNull())
        return dib;
    const auto& table = bitmap->colorTable();
    dib.setColors(QList<RGBQUAD>(table.begin(), table.end()));
    // BitmapFromPackedDib takes any set fourth byte as alpha, so stray values would make an opaque
    // picture transparent when read back. Rows of 32 bits have no padding, which lets one run from
    // byte 3 in steps of 4 reach every pixel.
    if (bitmap->bitsPerPixel() == 32 && !bitmap->hasAlpha()) {
        char* p = dib.bits.data();
        for (qsizetype i = 3; i < dib.bits.size(); i += 4)
            p[i] = 0;
    }
    dib.setDpi(bitmap->xResolution(), bitmap->yResolution());
    return dib;
}

std::optional<LibraryBitmap> BitmapFromPackedDib(const PackedDib& dib)
{
    LibraryBitmap bitmap = LibraryBitmap::fromDibSharingRows(dib.header, dib.bits);
    if (bitmap.isNull())
        return std::nullopt;
    // The DIB header has no flag for alpha, so it is found from the pixels.
    bitmap.setHasAlpha(DibHasAlpha(dib));
    return bitmap;
}

std::optional<LibraryBitmap> DecodeIconOnWhite(QByteArrayView file, QString* error)
{
    const ImageContent content = SniffImageContent(file);
    if (content != ImageContent::Cur && content != ImageContent::Ico)
        return fail<LibraryBitmap>(error, QStringLiteral("The file is not a cursor or an icon."));
    auto frames = DecodeWithMagick(file, MagickFormatName(content), MagickFrames::First, error);
    if (!frames || frames->isEmpty())
        return std::nullopt;
    const PackedDib& icon = frames->front();
    // The icon is shown at the system size, scaled when it has another.
    QImage argb(icon.width(), icon.height(), QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y) {
        const uint8_t* src = icon.scanLine(y);
        auto* dst = reinterpret_cast<QRgb*>(argb.scanLine(y));
        // Pixels are stored blue, green, red, with alpha as a fourth byte at 32 bits. The frame
        // must have 24 or 32 bits for this to hold; at 24 bits the pixel counts as opaque.
        const int step = icon.bitCount() / 8;
        for (int x = 0; x < icon.width(); ++x, src += step)
            dst[x] = qRgba(src[2], src[1], src[0], step == 4 ? src[3] : 255);
    }
    QImage canvas(kIconSide, kIconSide, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The block ends the painter before the canvas is read.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, kIconSide, kIconSide), argb);
    }
    LibraryBitmap bitmap = LibraryBitmap::fromQImage(canvas);
    if (bitmap.isNull())
        return fail<LibraryBitmap>(error, QStringLiteral("Insufficient memory!"));
    return bitmap;
}

std::optional<DecodedImageFile> DecodeImageFile(QByteArrayView file, ImageContent expected, QString* error)
{
    // The view is cut to the sniffing length, and min is needed because first() must not ask for
    // more than a short file has.
    ImageContent content = SniffImageContent(file.first(std::min(file.size(), kImageSniffLength)));
    // The expected type wins over the sniffed one only for these two formats. A file expected as
    // PNG that holds JPEG data is read as JPEG.
    if ((expected == ImageContent::Tga || expected == ImageContent::Pict) && LooksLike(expected, file))
        content = expected;
    if (content == ImageContent::Unknown)
        return fail<DecodedImageFile>(error, QStringLiteral("The file is of an unknown format."));

    DecodedImageFile out;
    out.content = content;
    if (content == ImageContent::Gif) {
        auto frames = DecodeWithMagick(file, "GIF", MagickFrames::Animation, error);
        if (!frames || frames->isEmpty())
            return std::nullopt;
        auto first = BitmapFromPackedDib(frames->front());
        if (!first)
            return fail<DecodedImageFile>(error, QStringLiteral("Insufficient memory!"));
        // A GIF frame never has more than 256 colours: keep it indexed.
        LibraryBitmap indexed = first->convertedToDepth(8);
        // If the 8-bit copy cannot be made, the frame is kept at the depth it was decoded in.
        out.bitmap = indexed.isNull() ? std::move(*first) : std::move(indexed);
        out.frameCount = int(frames->size());
        // A GIF of one frame stays a plain bitmap. For more, the whole file is copied, so the
        // animation does not depend on the caller's view and can be replayed from its bytes.
        if (out.frameCount > 1) {
            auto animation = std::make_shared<LibraryBitmap::Animation>();
            animation->gifBytes = file.toByteArray();
            animation->frameCount = out.frameCount;
            out.bitmap.setAnimation(std::move(animation));
        }
        return out;
    }
    auto dib = decodeFirst(file, content, error);
    if (!dib)
        return std::nullopt;
    auto bitmap = BitmapFromPackedDib(*dib);
    if (!bitmap)
        return fail<DecodedImageFile>(error, QStringLiteral("Insufficient memory!"));
    out.bitmap = std::move(*bitmap);
    return out;
}

}  // namespace platform
