#pragma once

#include <QImage>
#include <QList>

#include <cstdint>
#include <vector>

class XImage;
struct PlacedBand;

// One band buffer of a print and the image Qt draws from it, kept from band
// to band so no band pays for fresh memory.
class BandPixels {
public:
    // Room for the largest of the bands of the image.
    BandPixels(const XImage& image, const std::vector<PlacedBand>& bands);

    // Takes the band at source column x and bottom row row0 out of the picture.
    void load(int x, int row0, int columns, int rows);
    // The band last loaded, valid until the next load.
    QImage image();

private:
    const XImage& m_source;
    QList<QRgb> m_table;
    std::vector<uint8_t> m_buffer;
    std::vector<uint32_t> m_wide;
    int m_columns = 0;
    int m_rows = 0;
};
