/*
 * Copies whole pictures out of the strip from left to right; a null strip or an empty picture size
 * gives an empty list.
 */
#include "platform/ui/ImageStrip.h"

namespace platform {

QList<QPixmap> SplitImageStrip(const QPixmap& strip, QSize pictureSize)
{
    QList<QPixmap> pictures;
    if (strip.isNull() || pictureSize.width() <= 0 || pictureSize.height() <= 0)
        return pictures;
    // Integer division: 70 pixels at 16 each give 4.
    const int count = strip.width() / pictureSize.width();
    pictures.reserve(count);
    for (int i = 0; i < count; ++i)
        pictures.append(strip.copy(i * pictureSize.width(), 0, pictureSize.width(), pictureSize.height()));
    return pictures;
}

}  // namespace platform
