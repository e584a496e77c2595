#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace platform {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;

// The 40-byte header of a device-independent bitmap, little-endian, as BMP
// files, clipboard DIBs and documents store it. A positive height means rows
// are stored bottom-up.
struct BITMAPINFOHEADER {
    uint32_t biSize = kSize;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = BI_RGB;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;

    static constexpr qsizetype kSize = 40;
    friend bool operator==(const BITMAPINFOHEADER&, const BITMAPINFOHEADER&) = default;

    void appendTo(QByteArray& out) const;
    QByteArray toBytes() const;
    // Reads the first kSize bytes as they are; nullopt when fewer are there.
    // The values are not judged: that is the reader's job.
    static std::optional<BITMAPINFOHEADER> parse(QByteArrayView bytes);
};

// One palette entry: blue, green, red, reserved.
struct RGBQUAD {
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;

    static constexpr qsizetype kSize = 4;
    friend bool operator==(const RGBQUAD&, const RGBQUAD&) = default;

    void appendTo(QByteArray& out) const;
    static std::optional<RGBQUAD> parse(QByteArrayView bytes);
};

// Bytes of one bitmap row of bitsPerRow bits (width times bits per pixel):
// rows are padded to whole 32-bit words.
constexpr int64_t GetDibStride(int64_t bitsPerRow)
{
    return (bitsPerRow + 31) / 32 * 4;
}

}  // namespace platform
