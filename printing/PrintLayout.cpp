/*
 * Turns an image size, the print-one options and the printer's page into a print scale, a cut into
 * pages and a place on the page. The scale comes first: ComputePrintScale feeds TilePages, and
 * AlignOnPage takes a printed size such as TilePages works out. CountPrintPages goes through the
 * first two steps, so its count follows the same rules.
 */
#include "printing/PrintLayout.h"

#include "imaging/XImage.h"
#include "printing/PrintSettings.h"

#include <algorithm>
#include <cmath>

namespace {

int orDefaultDpi(int dpi)
{
    return dpi > 0 ? dpi : kDefaultImageDpi;
}

// Pages along one side: one when the printed length fits, the tile then
// being the whole source; else as many tiles as the source needs.
void tileSide(int source, int printed, int page, double scale, int& tile, int& count)
{
    if (printed <= page || source <= 0) {
        tile = std::max(source, 1);
        count = 1;
        return;
    }
    // A page of 2400 at scale 2.5 takes 960 source pixels, so a source of 1000 needs (1000 + 959)
    // / 960 = 2 pages, the last with 40. The minimum of 1 keeps the division valid when one source
    // pixel prints larger than the page.
    tile = std::max(int(page / scale), 1);
    count = int((int64_t(source) + tile - 1) / tile);
}

}  // namespace

PrintScale ComputePrintScale(const PrintOneSettings& settings, QSize imageSize, QSize imageDpi, int printerDpi,
                             QSize page)
{
    const double percent = double(uint32_t(settings.scale));
    PrintScale s{percent * printerDpi / (orDefaultDpi(imageDpi.width()) * 100.0),
                 percent * printerDpi / (orDefaultDpi(imageDpi.height()) * 100.0)};
    // At 100 percent a 96 dpi image on a 600 dpi printer has the factor 6.25, which becomes 6
    // here.
    if (settings.pixelPerfect) {
        s.x = std::max(std::floor(s.x), 1.0);
        s.y = std::max(std::floor(s.y), 1.0);
    }
    // The smaller ratio serves both sides, so the image fits without distortion. An empty image is
    // passed over, as its size is the divisor.
    if (settings.fitToPage && imageSize.width() > 0 && imageSize.height() > 0) {
        const double f = std::min(double(page.width()) / imageSize.width(), double(page.height()) / imageSize.height());
        s = {f, f};
    }
    return s;
}

PrintScale ComputePrintScale(const PrintOneSettings& settings, const XImage& image, int printerDpi, QSize page)
{
    return ComputePrintScale(settings, QSize(image.m_nWidth, image.m_nHeight),
                             QSize(image.m_nXResolution, image.m_nYResolution), printerDpi, page);
}

PageTiling TilePages(QSize imageSize, PrintScale scale, QSize page)
{
    PageTiling t;
    t.printed = QSize(int(imageSize.width() * scale.x), int(imageSize.height() * scale.y));
    int tileWidth = 0;
    int tileHeight = 0;
    tileSide(imageSize.width(), t.printed.width(), page.width(), scale.x, tileWidth, t.across);
    tileSide(imageSize.height(), t.printed.height(), page.height(), scale.y, tileHeight, t.down);
    t.tile = QSize(tileWidth, tileHeight);
    return t;
}

int CountPrintPages(const PrintOneSettings& settings, const XImage& image, int printerDpi, QSize page)
{
    const QSize size(image.m_nWidth, image.m_nHeight);
    return TilePages(size, ComputePrintScale(settings, image, printerDpi, page), page).pages();
}

QPoint AlignOnPage(int align, QSize page, QSize printed)
{
    if (align < 0 || align > 8)
        align = 0;
    const int column = align / 3;
    const int row = align % 3;
    const int spareX = page.width() - printed.width();
    const int spareY = page.height() - printed.height();
    int x = column == 0 ? 0 : column == 1 ? spareX / 2 : spareX;
    int y = row == 0 ? 0 : row == 1 ? spareY / 2 : spareY;
    // spareX is negative here, so centre or right alignment would start left of the page.
    if (printed.width() > page.width())
        x = 0;
    if (printed.height() > page.height())
        y = 0;
    return {x, y};
}
