#pragma once

#include "platform/ui/RibbonGallery.h"

// A gallery of 64-pixel-wide pictures cut from one strip per group, sized
// for the ribbon by its column count: small pictures stack several rows, a
// large picture shows one row with room for its frame.
class XRibbonPaletteButton : public platform::RibbonGallery {
    Q_OBJECT
public:
    static constexpr int PictureWidth = 64;
    static constexpr int SmallImageHeight = 16;
    static constexpr int LargeImageHeight = 32;

    XRibbonPaletteButton(platform::CommandRegistry& registry, uint id, const QString& caption, const QPixmap& strip,
                         QWidget* parent = nullptr);
    // Another group of pictures from a strip.
    void addStrip(const QString& caption, const QPixmap& strip);
    // The first group drawn again from a strip of as many pictures.
    void redrawStrip(const QPixmap& strip);

protected:
    QSize ribbonSize() const override;
};
