#pragma once

#include "platform/core/Geometry.h"

#include <QSize>

// The printed page scaled into a square preview window: the printer's short
// and long side in printer pixels, and how they map onto the window. Kept
// apart from the printer itself, so a printer that cannot be reached after a
// change leaves the last good metrics in place.
struct PreviewPageMetrics {
    int shortSide = 0;
    int longSide = 0;
    // Printer pixels per inch, for the band fonts.
    int resolution = 0;
    // Window width - 4.
    int drawable = 0;
    // The page's short side is this much narrower than the drawable width.
    int margin = 0;
    int unitsPerPixel = 0;

    // Takes the printer's page in printer pixels; the window part is kept.
    void SetPrinter(QSize pagePixels, int printerResolution);
    // Recomputes the window part for a window this wide.
    void SetClientWidth(int width);

    // The page in window pixels: portrait pages are centred across the
    // window, landscape pages sit at its bottom.
    platform::Rect PageRect(QSize client, bool landscape) const;
    // A rectangle in window pixels converted to printer pixels.
    platform::Rect ToPrinterUnits(const platform::Rect& pixels, bool landscape) const;
    // The mapping of printer pixels onto window pixels: window extent and
    // viewport extent.
    QSize WindowExtent(bool landscape) const;
    QSize ViewportExtent(bool landscape) const;
};
