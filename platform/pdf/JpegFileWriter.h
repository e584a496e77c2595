#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// Baseline JPEG encoder (libjpeg) for pictures that another program embeds
// unchanged. Grayscale8 pictures stay 8-bit grey, everything else is written
// as 24-bit colour; the resolution goes into the JFIF header.
// Answers false with a reason in `error` when the picture cannot be encoded.
bool EncodeJpeg(const QImage& image, int quality, QByteArray* out, QString* error = nullptr);

// Encodes and writes through a temporary file in the target's folder.
bool WriteJpegFile(const QImage& image, const QString& path, int quality, QString* error = nullptr);

}  // namespace platform
