#pragma once

#include "platform/imaging/PackedDib.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// The save quality is stored as a quality factor of 2 (best) to 255 (smallest
// file), as the image settings and file formats of the program know it.
// libjpeg counts the other way, 1 to 100. Factor 2, what every save uses,
// maps to libjpeg quality 95: visually lossless without the doubled file
// size of 100. Factors above run linearly down to quality 1 at 255; factors
// below 2 are taken as 2.
int JpegQualityFromFactor(int factor);

enum class JpegPixelLayout { Grey, Rgb, Bgr, Bgrx };

// Rows handed to the encoder one at a time, top row first.
struct JpegRows {
    int width = 0;
    int height = 0;
    int dpiX = 0;
    int dpiY = 0;
    JpegPixelLayout layout = JpegPixelLayout::Bgr;
    std::function<const uint8_t*(int y)> row;
};

// Baseline JPEG (libjpeg-turbo); grey rows stay 8-bit grey, everything else
// becomes 24-bit colour. quality is libjpeg's 1 to 100.
bool EncodeJpegRows(const JpegRows& rows, int quality, QByteArray* out, QString* error = nullptr);

// A DIB whose colour table is the full grey ramp is written as grey; every
// other depth as colour.
std::optional<QByteArray> EncodeJpeg(const PackedDib& dib, int quality, QString* error = nullptr);

// Grey JPEGs become 8-bit DIBs with a grey colour table, colour (and CMYK)
// JPEGs 24-bit DIBs. The density goes into the resolution.
std::optional<PackedDib> DecodeJpeg(QByteArrayView file, QString* error = nullptr);

// Whether an 8-bit DIB's colour table is the grey ramp 0..255.
bool IsGreyRamp(const PackedDib& dib);

}  // namespace platform
