#pragma once

#include <QPoint>
#include <QSize>

struct PrintOneSettings;
class XImage;

// Printer pixels per image pixel, across and down.
struct PrintScale {
    double x = 1;
    double y = 1;
};

// How a printed image is cut into pages: its printed size, and the source
// pixels of one page (the tile), counted across and down. Every page holds
// source pixels; the last column and row hold what is left over.
struct PageTiling {
    QSize printed;
    QSize tile;
    int across = 1;
    int down = 1;

    int pages() const { return across * down; }
};

// The image resolution a print takes for a stored 0 (none recorded).
constexpr int kDefaultImageDpi = 96;

// Scale from the image's resolution to the printer's with the print-one
// options: "Scale" percent, then "PixelPerfect" (whole factors, at least 1),
// then "FitToPage" (the whole image on one page), which replaces both.
PrintScale ComputePrintScale(const PrintOneSettings& settings, QSize imageSize, QSize imageDpi, int printerDpi,
                             QSize page);
// The same for an image, from its DIB size and resolutions.
PrintScale ComputePrintScale(const PrintOneSettings& settings, const XImage& image, int printerDpi, QSize page);

PageTiling TilePages(QSize imageSize, PrintScale scale, QSize page);

// The pages an image prints on with the print-one options, as the job
// prints it; what the sheets' page counters show.
int CountPrintPages(const PrintOneSettings& settings, const XImage& image, int printerDpi, QSize page);

// The offset on the page of a printed size by the alignment code: column x 3
// + row (column 0 left, 1 centre, 2 right; row 0 top, 1 middle, 2 bottom);
// other codes place at the top left. A size larger than the page starts at
// its edge.
QPoint AlignOnPage(int align, QSize page, QSize printed);
