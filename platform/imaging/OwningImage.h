#pragma once

#include <QImage>

#include <memory>
#include <utility>

namespace platform {

// An image over the bytes that `owner` (anything with data()) holds, without
// a copy: the image keeps the owner and lets go of it with its last copy, on
// whichever thread that is. Null when the image cannot be made.
template <typename Owner>
QImage ImageOwning(Owner owner, int width, int height, qsizetype bytesPerLine, QImage::Format format)
{
    auto held = std::make_unique<Owner>(std::move(owner));
    QImage image(
        reinterpret_cast<uchar*>(held->data()), width, height, bytesPerLine, format,
        [](void* info) { delete static_cast<Owner*>(info); }, held.get());
    // An image that was not made calls no cleanup: the owner goes here then.
    if (!image.isNull())
        held.release();
    return image;
}

}  // namespace platform
