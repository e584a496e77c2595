/*
 * Cuts strips into pictures 64 pixels wide and as tall as the strip, to fill or redraw gallery
 * groups, and derives the gallery's ribbon size from picture height and column count.
 */
#include "shell/ribbon/XRibbonPaletteButton.h"

#include "platform/ui/ImageStrip.h"

XRibbonPaletteButton::XRibbonPaletteButton(platform::CommandRegistry& registry, uint id, const QString& caption,
                                           const QPixmap& strip, QWidget* parent)
    : RibbonGallery(registry, id, caption, parent)
{
    addStrip(QString(), strip);
}

void XRibbonPaletteButton::addStrip(const QString& caption, const QPixmap& strip)
{
    addGroup(caption, platform::SplitImageStrip(strip, QSize(PictureWidth, strip.height())));
}

void XRibbonPaletteButton::redrawStrip(const QPixmap& strip)
{
    setGroupPictures(0, platform::SplitImageStrip(strip, QSize(PictureWidth, strip.height())));
}

QSize XRibbonPaletteButton::ribbonSize() const
{
    if (isButtonMode())
        return RibbonGallery::ribbonSize();
    const QSize picture = pictureSize();
    const int count = qMax(columns(), 1);
    QSize size;
    // Heights up to 16 * 3 / 2 = 24 count as small. A height of 16 gives 2 * 32 / 16 = 4 rows and
    // 70 pixels in all; 24 would give 2, raised to 3.
    if (SmallImageHeight * 3 / 2 >= picture.height()) {
        const int rows = qMax(2 * LargeImageHeight / qMax(picture.height(), 1), 3);
        size = {count * picture.width(), picture.height() * rows + 6};
    } else {
        size = {(picture.width() + 8) * count, picture.height() + 18};
    }
    return {size.width() + ScrollButtonWidth + 12, size.height()};
}
