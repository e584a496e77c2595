/*
 * Funnels raw pixels, a QImage or a decoded PNG through CreateFromPicture, which passes
 * AdoptPixels nothing but a non-null Format_ARGB32 image. A creator that returns 0 has not reached
 * AdoptPixels, so the layer is unchanged. HitTest later reads the alpha of that same picture.
 */
#include "annotation/AlphaImage.h"

#include "annotation/AlphaPNGFile.h"

#include <cstring>

using platform::Point;

QV_IMPLEMENT_SERIAL(CAlphaImage, CDDBImage, 1)

int CAlphaImage::CreateFromPixels(const uint32_t* pixels, int32_t width, int32_t height)
{
    if (!pixels || width < 1 || height < 1)
        return 0;
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return 0;
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels + size_t(y) * size_t(width), rowBytes);
    return CreateFromPicture(std::move(image));
}

int CAlphaImage::CreateFromPicture(QImage picture)
{
    if (picture.isNull())
        return 0;
    if (picture.format() != QImage::Format_ARGB32) {
        picture.convertTo(QImage::Format_ARGB32);
        if (picture.isNull())
            return 0;
    }
    AdoptPixels(std::move(picture));
    return 1;
}

int CAlphaImage::CreateFromPng(const AlphaPNGFile& png)
{
    return CreateFromPixels(png.Pixels(), int32_t(png.Width()), int32_t(png.Height()));
}

int CAlphaImage::HitTest(Point pt) const
{
    if (IsDeleted() || IsLocked() || GetImage().isNull())
        return 0;
    const int64_t col = int64_t(pt.x) - GetX();
    const int64_t row = int64_t(pt.y) - GetY();
    if (col < 0 || row < 0 || col >= GetWidth() || row >= GetHeight())
        return 0;
    // The layer's box can be larger than its picture, so this second bound keeps the read below
    // inside the pixels.
    if (col >= GetImage().width() || row >= GetImage().height())
        return 0;
    const auto* line = reinterpret_cast<const uint32_t*>(GetImage().constScanLine(int(row)));
    // 0x01FFFFFF shifts down to 1 and is hit; 0x00FFFFFF gives 0 and is missed.
    return (line[col] >> 24) != 0 ? 11 : 0;
}
