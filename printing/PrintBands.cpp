/*
 * Prints part of an image as a series of small bands, so that no pixel buffer grows large.
 * ComputeBandCount chooses the cut, PlaceBands turns it into source and page rectangles, and
 * PrintImageBands draws them, on several threads if the page allows it and otherwise one by one.
 * CopyBandPixels takes source rows counted from the bottom, as the bands count them, and writes
 * them top-down.
 */
#include "printing/PrintBands.h"

#include "imaging/XImage.h"
#include "platform/core/DibHeaders.h"
#include "platform/print/PrintTarget.h"
#include "printing/BandPixels.h"
#include "printing/ImagePageBands.h"
#include "printing/PrintProgress.h"
#include "printing/PrintState.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

int64_t rowBytes(int bitsPerPixel, int64_t width)
{
    return platform::GetDibStride(bitsPerPixel * width);
}

}  // namespace

// Tries one column more until a band fits. For 1000 x 1000 pixels at 24 bits, 4 columns give 251
// pixels or 756 bytes a row, too much for 1000 rows; 5 give 201 pixels or 604 bytes, which fits.
BandPlan ComputeBandCount(int width, int height, int bitsPerPixel)
{
    BandPlan plan;
    const auto fits = [&](int n, int64_t rows) {
        return rows * rowBytes(bitsPerPixel, width / n + 1) <= kBandLimitBytes;
    };
    const int most = std::max(width, 1);
    while (plan.columns < most && !fits(plan.columns, height))
        ++plan.columns;
    plan.rowsPerGroup = std::max(height, 1);
    // Reached when even one column per source pixel is too tall. At 24 bits a row then counts 2
    // pixels, padded to 8 bytes, so a group holds 655350 / 8 = 81918 rows.
    if (!fits(plan.columns, height))
        plan.rowsPerGroup =
            int(std::max<int64_t>(kBandLimitBytes / rowBytes(bitsPerPixel, width / plan.columns + 1), 1));
    return plan;
}

void CopyBandPixels(const XImage& image, uint8_t* buffer, int x, int row0, int width, int height)
{
    const int bits = image.m_nBitsPerPixel;
    const qsizetype stride = qsizetype(rowBytes(bits, width));
    for (int i = 0; i < height; ++i) {
        uint8_t* out = buffer + qsizetype(height - 1 - i) * stride;
        // The 1 and 4 bit cases only OR pixels in, so the row must start at zero; this also clears
        // the padding and leaves a row without source data zero.
        std::memset(out, 0, size_t(stride));
        const uint8_t* in = image.GetDibRow(image.m_nHeight - 1 - (row0 + i));
        if (!in)
            continue;
        switch (bits) {
        case 1:
            for (int k = 0; k < width; ++k) {
                // Source and buffer bits are shifted separately because x need not lie on a byte
                // boundary: at x = 10 the first pixel is read from mask 0x20 of byte 1 and written
                // to 0x80 of byte 0.
                const int s = x + k;
                if (in[s / 8] & (0x80 >> (s % 8)))
                    out[k / 8] |= uint8_t(0x80 >> (k % 8));
            }
            break;
        case 4:
            for (int k = 0; k < width; ++k) {
                const int s = x + k;
                const uint8_t v = s % 2 ? in[s / 2] & 0x0F : in[s / 2] >> 4;
                out[k / 2] |= k % 2 ? v : uint8_t(v << 4);
            }
            break;
        case 8:
            std::memcpy(out, in + x, size_t(width));
            break;
        case 24:
            std::memcpy(out, in + 3 * qsizetype(x), size_t(3) * size_t(width));
            break;
        default:
            break;
        }
    }
}

std::vector<PlacedBand> PlaceBands(int bitsPerPixel, PrintScale scale, QPoint at, int x, int row0, int width,
                                   int height)
{
    const BandPlan plan = ComputeBandCount(width, height, bitsPerPixel);
    // Must match the width / n + 1 that ComputeBandCount measured. The rounding up can give fewer
    // columns than planned, but never wider ones, apart from the column of overlap.
    const int step = plan.columns >= 2 ? width / plan.columns + 1 : width;
    const int groupRows = std::min(plan.rowsPerGroup, height);
    std::vector<PlacedBand> bands;
    for (int start = 0; start < width; start += step) {
        // Every band after the first reaches one column back, so rounding
        // leaves no gap between neighbours on paper.
        const int reach = start > 0 ? 1 : 0;
        // At scale 1.5 and step 201, a second band without the overlap would cover 301 to 602
        // while the third starts at 603; with it they cover 300 to 603 and start at 601.
        const int bandX = x + start - reach;
        const int columns = std::min(step, width - start) + reach;
        for (int top = 0; top < height; top += groupRows) {
            const int rows = std::min(groupRows, height - top);
            const int destX = at.x() + int(scale.x * (bandX - x));
            const int destTop = at.y() + int(scale.y * top);
            // The bottom is scaled as an edge of its own, not as a height, so it equals the next
            // group's top and the groups meet exactly.
            const int destBottom = at.y() + int(scale.y * (top + rows));
            bands.push_back({bandX, row0 + height - top - rows, columns, rows,
                             QRect(destX, destTop, int(scale.x * columns), destBottom - destTop)});
        }
    }
    return bands;
}

void PrintImageBands(platform::PrintTarget& target, const XImage& image, PrintScale scale, QPoint at, int x, int row0,
                     int width, int height)
{
    const std::vector<PlacedBand> bands = PlaceBands(image.m_nBitsPerPixel, scale, at, x, row0, width, height);
    if (bands.empty())
        return;
    QPainter& painter = target.Painter();
    // True also after a cancel, so a stopped print is not drawn again below.
    if (DrawBandsOnImagePage(painter, image, bands))
        return;
    BandPixels pixels(image, bands);
    for (const PlacedBand& band : bands) {
        const QImage taken = pixels.take(band);
        PumpPrintMessages();
        AdvancePrintProgress(int64_t(band.columns) * band.rows);
        // Checked after the events are pumped, so a cancel that arrives there keeps this band off
        // the page.
        if (g_PrintState.printCancel)
            return;
        painter.drawImage(band.target, taken, QRect(0, 0, band.columns, band.rows));
    }
}
