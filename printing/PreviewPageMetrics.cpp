/*
 * Fits a printer page into a square preview and converts window pixels back to printer pixels. The
 * page's sides and the window's width arrive separately, in either order, and each arrival
 * recomputes the margin and the units per pixel. The rectangles and extents are derived from these
 * on request.
 */
#include "printing/PreviewPageMetrics.h"

#include <algorithm>

using platform::Rect;

void PreviewPageMetrics::SetPrinter(QSize pagePixels, int printerResolution)
{
    shortSide = std::min(pagePixels.width(), pagePixels.height());
    longSide = std::max(pagePixels.width(), pagePixels.height());
    resolution = printerResolution;
    // Adding 4 undoes the subtraction in SetClientWidth, so the window width already known is
    // kept.
    SetClientWidth(drawable + 4);
}

void PreviewPageMetrics::SetClientWidth(int width)
{
    drawable = width - 4;
    // A hidden preview or a printer without a page maps nothing.
    if (drawable <= 0 || longSide <= 0) {
        margin = 0;
        unitsPerPixel = 0;
        return;
    }
    // A 4800 x 6800 page in a window 404 wide gives drawable 400, margin 2000 * 400 / 6800 = 117
    // and 17 units per pixel.
    margin = int(int64_t(longSide - shortSide) * drawable / longSide);
    unitsPerPixel = longSide / drawable;
}

Rect PreviewPageMetrics::PageRect(QSize client, bool landscape) const
{
    if (landscape)
        return {0, margin, client.width(), client.height()};
    return {margin / 2 + 1, 0, client.width() - margin / 2 - 1, client.height()};
}

QSize PreviewPageMetrics::WindowExtent(bool landscape) const
{
    return landscape ? QSize(longSide, shortSide) : QSize(shortSide, longSide);
}

QSize PreviewPageMetrics::ViewportExtent(bool landscape) const
{
    return landscape ? QSize(drawable, drawable - margin) : QSize(drawable - margin, drawable);
}

Rect PreviewPageMetrics::ToPrinterUnits(const Rect& pixels, bool landscape) const
{
    const QSize window = WindowExtent(landscape);
    const QSize viewport = ViewportExtent(landscape);
    // A hidden preview has no viewport, and the conversions below would divide by it.
    if (viewport.width() <= 0 || viewport.height() <= 0)
        return {};
    const auto x = [&](int v) { return int(int64_t(v) * window.width() / viewport.width()); };
    const auto y = [&](int v) { return int(int64_t(v) * window.height() / viewport.height()); };
    return {x(pixels.left), y(pixels.top), x(pixels.right), y(pixels.bottom)};
}
