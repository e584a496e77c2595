/*
 * Judges a picture's claimed size and supplies the refusal text.
 */
#include "platform/core/PictureLimit.h"

#include "platform/core/StringTable.h"

namespace platform {

bool PictureSizeAllowed(int64_t width, int64_t height)
{
    // Checking the sides first keeps the product far below 64-bit overflow.
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

QString PictureTooLargeText()
{
    return LoadString(kPictureTooLargeMessage);
}

}  // namespace platform
