/*
 * Works out the page box and the picture's rectangle in PDF points, 72 to the inch, by plain
 * arithmetic without state. The placement starts from the page size after orientation is applied,
 * so centring and margins refer to the turned page.
 */
#include "platform/pdf/PdfPageLayout.h"

#include <utility>

namespace platform {

PdfSize GetPdfPageSize(const PdfPageSettings& settings)
{
    PdfSize size;
    switch (settings.paper) {
    case 0:
        size = {595.224f, 841.824f};
        break;
    case 1:
        size = {612.0f, 1008.0f};
        break;
    default:
        size = {612.0f, 792.0f};
        break;
    }
    // The sizes above are portrait, so landscape A4 becomes 841.824 x 595.224.
    if (settings.orientation != 1)
        std::swap(size.width, size.height);
    return size;
}

PdfImagePlacement PlaceImageOnPdfPage(const PdfPageSettings& settings, int imageWidth, int imageHeight,
                                      int horizontalDpi)
{
    const int dpi = horizontalDpi > 0 ? horizontalDpi : kPdfFallbackDpi;
    // 600 pixels at 300 dpi are 144 points wide; a scale of 50 makes that 72.
    const float pointsPerPixel = 72.0f / float(dpi);
    const float naturalWidth = float(imageWidth) * pointsPerPixel;
    const float naturalHeight = float(imageHeight) * pointsPerPixel;

    PdfImagePlacement p;
    p.page = GetPdfPageSize(settings);
    p.width = float(settings.scale) * naturalWidth / 100.0f;
    p.height = float(settings.scale) * naturalHeight / 100.0f;
    if (settings.center != 0) {
        p.x = p.width > p.page.width ? 0.0f : (p.page.width - p.width) * 0.5f;
        // A picture taller than the page keeps its top at the page's top.
        p.y = p.height > p.page.height ? p.page.height - p.height : (p.page.height - p.height) * 0.5f;
    } else {
        p.x = float(settings.leftMargin);
        // y grows upwards, so the top margin is taken off the height: 792 - 36 - 36 = 720 for a
        // picture 36 points tall.
        p.y = p.page.height - p.height - float(settings.topMargin);
    }
    return p;
}

}  // namespace platform
