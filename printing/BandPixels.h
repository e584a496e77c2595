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

    // The band's pixels taken out of the picture, as an image valid until
    // the next band is taken.
    QImage take(const PlacedBand& band);

private:
    const XImage& m_source;
    QList<QRgb> m_table;
    std::vector<uint8_t> m_buffer;
    std::vector<uint32_t> m_wide;
};
