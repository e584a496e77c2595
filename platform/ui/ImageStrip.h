#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>

namespace platform {

// Cuts a horizontal strip of equally wide pictures into its pictures, as the
// ribbon's images and galleries are shipped; a partial picture at the end is
// dropped.
QList<QPixmap> SplitImageStrip(const QPixmap& strip, QSize pictureSize);

}  // namespace platform
