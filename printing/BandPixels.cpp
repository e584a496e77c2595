/*
 * Cuts a picture into bands and wraps each as a QImage for painting. The constructor sizes one
 * buffer for all bands and take refills it: 24-bit pictures go through widen24 into m_wide, other
 * depths through CopyBandPixels into m_buffer. The images for 1, 8 and 24 bits borrow that memory,
 * so the BandPixels object must outlive them, and the picture must outlive the object.
 */
#include "printing/BandPixels.h"

#include "imaging/XImage.h"
#include "platform/core/DibHeaders.h"
#include "printing/PrintBands.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

static_assert(std::endian::native == std::endian::little, "24-bit pixels are read as little-endian words");

qsizetype rowBytes(int bitsPerPixel, int width)
{
    return qsizetype(platform::GetDibStride(int64_t(bitsPerPixel) * width));
}

QList<QRgb> colorTable(const XImage& image)
{
    QList<QRgb> table;
    const platform::RGBQUAD* entries = image.GetColorTable();
    // Depths up to 8 bits have 2 to the power of the depth entries, 16 for 4 bits; deeper ones get
    // an empty table.
    const int count = image.m_nBitsPerPixel <= 8 ? 1 << image.m_nBitsPerPixel : 0;
    for (int i = 0; entries && i < count; ++i)
        table.append(qRgb(entries[i].rgbRed, entries[i].rgbGreen, entries[i].rgbBlue));
    return table;
}

// 24-bit pixels go straight from the picture into 32-bit ones, which
// painters draw several times faster than 24-bit ones, without a pass
// through a buffer of the picture's own depth.
void widen24(const XImage& source, uint32_t* wide, int x, int row0, int columns, int rows)
{
    for (int y = 0; y < rows; ++y) {
        uint32_t* out = wide + size_t(y) * size_t(columns);
        // With a height of 100, row0 = 0 and 10 rows, y = 0 reads row 90 and y = 9 reads row 99.
        const uint8_t* in = source.GetDibRow(source.m_nHeight - 1 - (row0 + rows - 1 - y));
        // A row that cannot be had becomes opaque black.
        if (!in) {
            std::fill(out, out + columns, 0xFF000000u);
            continue;
        }
        in += 3 * qsizetype(x);
        int k = 0;
        // Four pixels from three words, the bulk of a print's time on a page in memory.
        for (; k + 4 <= columns; k += 4, in += 12) {
            uint32_t word[3];
            // Copied because a pixel's address need not be aligned for a 32-bit read.
            std::memcpy(word, in, sizeof word);
            out[k] = 0xFF000000u | (word[0] & 0xFFFFFF);
            // The words hold B0 G0 R0 B1, G1 R1 B2 G2 and R2 B3 G3 R3, so the second pixel joins
            // the top byte of one word to the low half of the next.
            out[k + 1] = 0xFF000000u | word[0] >> 24 | (word[1] & 0xFFFF) << 8;
            out[k + 2] = 0xFF000000u | word[1] >> 16 | (word[2] & 0xFF) << 16;
            out[k + 3] = 0xFF000000u | word[2] >> 8;
        }
        // The last zero to three pixels: 10 columns leave 2.
        for (; k < columns; ++k, in += 3)
            out[k] = 0xFF000000u | uint32_t(in[2]) << 16 | uint32_t(in[1]) << 8 | in[0];
    }
}

}  // namespace

BandPixels::BandPixels(const XImage& image, const std::vector<PlacedBand>& bands)
    : m_source(image), m_table(colorTable(image))
{
    // The maxima may come from different bands: 100 x 50 and 80 x 60 make room for 100 x 60.
    int columns = 0;
    int rows = 0;
    for (const PlacedBand& band : bands) {
        columns = std::max(columns, band.columns);
        rows = std::max(rows, band.rows);
    }
    if (image.m_nBitsPerPixel == 24)
        m_wide.resize(size_t(columns) * size_t(rows));
    else
        m_buffer.resize(size_t(rows) * size_t(rowBytes(image.m_nBitsPerPixel, columns)));
}

// Indexed depths are read in place, 4-bit pixels widened to 8.
QImage BandPixels::take(const PlacedBand& band)
{
    const int width = band.columns;
    const int height = band.rows;
    if (m_source.m_nBitsPerPixel == 24) {
        widen24(m_source, m_wide.data(), band.x, band.row0, width, height);
        return QImage(reinterpret_cast<const uchar*>(m_wide.data()), width, height, qsizetype(width) * 4,
                      QImage::Format_RGB32);
    }
    CopyBandPixels(m_source, m_buffer.data(), band.x, band.row0, width, height);
    const uint8_t* buffer = m_buffer.data();
    // Rows are packed to this band's width, not to the widest one's.
    const qsizetype stride = rowBytes(m_source.m_nBitsPerPixel, width);
    switch (m_source.m_nBitsPerPixel) {
    case 1: {
        QImage image(buffer, width, height, stride, QImage::Format_Mono);
        image.setColorTable(m_table);
        return image;
    }
    case 4: {
        // This image has storage of its own.
        QImage image(width, height, QImage::Format_Indexed8);
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = buffer + y * stride;
            uint8_t* out = image.scanLine(y);
            // The high half comes first: byte 0x3A gives 3, then 10.
            for (int k = 0; k < width; ++k)
                out[k] = k % 2 ? row[k / 2] & 0x0F : row[k / 2] >> 4;
        }
        image.setColorTable(m_table);
        return image;
    }
    case 8: {
        QImage image(buffer, width, height, stride, QImage::Format_Indexed8);
        image.setColorTable(m_table);
        return image;
    }
    default:
        return {};
    }
}
