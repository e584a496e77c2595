/*
 * Moves bitmap headers and palette entries between structs and their packed stored bytes. Writing
 * goes field by field, so struct padding and host byte order never reach the output; reading picks
 * each field from its fixed offset and gives nullopt on short input. The append order and the read
 * offsets describe one layout and must change together.
 */
#include "platform/core/DibHeaders.h"

#include "platform/core/LittleEndian.h"

namespace platform {

void BITMAPINFOHEADER::appendTo(QByteArray& out) const
{
    appendLE(out, biSize);
    appendLE(out, biWidth);
    appendLE(out, biHeight);
    appendLE(out, biPlanes);
    appendLE(out, biBitCount);
    appendLE(out, biCompression);
    appendLE(out, biSizeImage);
    appendLE(out, biXPelsPerMeter);
    appendLE(out, biYPelsPerMeter);
    appendLE(out, biClrUsed);
    appendLE(out, biClrImportant);
}

QByteArray BITMAPINFOHEADER::toBytes() const
{
    QByteArray out;
    out.reserve(kSize);
    appendTo(out);
    return out;
}

std::optional<BITMAPINFOHEADER> BITMAPINFOHEADER::parse(QByteArrayView bytes)
{
    // Extra bytes are ignored, so a longer buffer may be passed whole.
    if (bytes.size() < kSize)
        return std::nullopt;
    const char* p = bytes.data();
    BITMAPINFOHEADER h;
    // Kept as stored, even when it differs from kSize.
    h.biSize = readLE<uint32_t>(p);
    h.biWidth = readLE<int32_t>(p + 4);
    h.biHeight = readLE<int32_t>(p + 8);
    h.biPlanes = readLE<uint16_t>(p + 12);
    h.biBitCount = readLE<uint16_t>(p + 14);
    h.biCompression = readLE<uint32_t>(p + 16);
    h.biSizeImage = readLE<uint32_t>(p + 20);
    h.biXPelsPerMeter = readLE<int32_t>(p + 24);
    h.biYPelsPerMeter = readLE<int32_t>(p + 28);
    h.biClrUsed = readLE<uint32_t>(p + 32);
    h.biClrImportant = readLE<uint32_t>(p + 36);
    return h;
}

void RGBQUAD::appendTo(QByteArray& out) const
{
    // Blue comes first; pure red is stored as 00 00 FF 00.
    const char bytes[kSize] = {char(rgbBlue), char(rgbGreen), char(rgbRed), char(rgbReserved)};
    out.append(bytes, kSize);
}

std::optional<RGBQUAD> RGBQUAD::parse(QByteArrayView bytes)
{
    if (bytes.size() < kSize)
        return std::nullopt;
    return RGBQUAD{uint8_t(bytes[0]), uint8_t(bytes[1]), uint8_t(bytes[2]), uint8_t(bytes[3])};
}

}  // namespace platform
