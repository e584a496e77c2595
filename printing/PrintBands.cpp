#include "printing/PrintBands.h"

#include "imaging/XImage.h"
#include "platform/core/DibHeaders.h"
#include "platform/print/PrintTarget.h"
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

QList<QRgb> colorTable(const XImage& image)
{
    QList<QRgb> table;
    const platform::RGBQUAD* entries = image.GetColorTable();
    const int count = image.m_nBitsPerPixel <= 8 ? 1 << image.m_nBitsPerPixel : 0;
    for (int i = 0; entries && i < count; ++i)
        table.append(qRgb(entries[i].rgbRed, entries[i].rgbGreen, entries[i].rgbBlue));
    return table;
}

// The band buffer as an image Qt draws: indexed depths read in place
// (4-bit pixels widened to 8), 24-bit pixels as 32-bit ones in `wide`,
// which painters draw several times faster and which is kept from band to
// band so no band pays for fresh memory.
QImage bandImage(const uint8_t* buffer, int bitsPerPixel, int width, int height, const QList<QRgb>& table,
                 std::vector<uint32_t>& wide)
{
    const qsizetype stride = qsizetype(rowBytes(bitsPerPixel, width));
    switch (bitsPerPixel) {
    case 1: {
        QImage image(buffer, width, height, stride, QImage::Format_Mono);
        image.setColorTable(table);
        return image;
    }
    case 4: {
        QImage image(width, height, QImage::Format_Indexed8);
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = buffer + y * stride;
            uint8_t* out = image.scanLine(y);
            for (int k = 0; k < width; ++k)
                out[k] = k % 2 ? row[k / 2] & 0x0F : row[k / 2] >> 4;
        }
        image.setColorTable(table);
        return image;
    }
    case 8: {
        QImage image(buffer, width, height, stride, QImage::Format_Indexed8);
        image.setColorTable(table);
        return image;
    }
    case 24: {
        wide.resize(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = buffer + y * stride;
            uint32_t* out = wide.data() + size_t(y) * size_t(width);
            for (int k = 0; k < width; ++k, in += 3)
                out[k] = 0xFF000000u | uint32_t(in[2]) << 16 | uint32_t(in[1]) << 8 | in[0];
        }
        return QImage(reinterpret_cast<const uchar*>(wide.data()), width, height, qsizetype(width) * 4,
                      QImage::Format_RGB32);
    }
    default:
        return {};
    }
}

}  // namespace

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
        std::memset(out, 0, size_t(stride));
        const uint8_t* in = image.GetDibRow(image.m_nHeight - 1 - (row0 + i));
        if (!in)
            continue;
        switch (bits) {
        case 1:
            for (int k = 0; k < width; ++k) {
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

void PrintImageBands(platform::PrintTarget& target, const XImage& image, PrintScale scale, QPoint at, int x, int row0,
                     int width, int height)
{
    const int bits = image.m_nBitsPerPixel;
    const BandPlan plan = ComputeBandCount(width, height, bits);
    const int step = plan.columns >= 2 ? width / plan.columns + 1 : width;
    const int groupRows = std::min(plan.rowsPerGroup, height);
    std::vector<uint8_t> buffer(size_t(groupRows) * size_t(rowBytes(bits, step + 1)));
    const QList<QRgb> table = colorTable(image);
    std::vector<uint32_t> wide;
    QPainter& painter = target.Painter();
    for (int start = 0; start < width; start += step) {
        // Every band after the first reaches one column back, so rounding
        // leaves no gap between neighbours on paper.
        const int reach = start > 0 ? 1 : 0;
        const int bandX = x + start - reach;
        const int columns = std::min(step, width - start) + reach;
        for (int top = 0; top < height; top += groupRows) {
            const int rows = std::min(groupRows, height - top);
            CopyBandPixels(image, buffer.data(), bandX, row0 + height - top - rows, columns, rows);
            PumpPrintMessages();
            AdvancePrintProgress(int64_t(columns) * rows);
            if (g_PrintState.printCancel)
                return;
            const int destX = at.x() + int(scale.x * (bandX - x));
            const int destTop = at.y() + int(scale.y * top);
            const int destBottom = at.y() + int(scale.y * (top + rows));
            const QImage band = bandImage(buffer.data(), bits, columns, rows, table, wide);
            painter.drawImage(QRect(destX, destTop, int(scale.x * columns), destBottom - destTop), band,
                              QRect(0, 0, columns, rows));
        }
    }
}
