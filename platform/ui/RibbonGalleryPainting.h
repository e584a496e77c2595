#pragma once

#include <QPixmap>
#include <QRect>

class QPainter;

namespace platform {

// One gallery picture in its cell, framed when selected; shared by the
// ribbon's grid and the popup so both look alike.
void PaintGalleryItem(QPainter& painter, const QRect& cell, const QPixmap& picture, bool selected);

}  // namespace platform
