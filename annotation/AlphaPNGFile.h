#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

// A PNG with alpha read whole into memory: only 8 bits a channel, red,
// green, blue and alpha. Pixels are rows from the top, blue, green, red,
// alpha in memory order, straight alpha. Every failure throws a
// std::runtime_error and leaves nothing behind.
class AlphaPNGFile {
public:
    explicit AlphaPNGFile(const QString& path);
    virtual ~AlphaPNGFile();

    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    // Width x height x 4.
    uint32_t ByteSize() const { return m_byteSize; }
    const uint32_t* Pixels() const { return m_pixels.data(); }

    // The pixels with each colour weighted by its alpha (c x a / 255).
    QImage CreatePremultipliedBitmap() const;
    // Copies ByteSize() bytes to destination.
    void CopyPixels(void* destination) const;

private:
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_byteSize = 0;
    std::vector<uint32_t> m_pixels;
};
