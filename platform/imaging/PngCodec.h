#pragma once

#include "platform/imaging/PackedDib.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

// Reads a PNG file (libpng), keeping its depth where a DIB can hold it:
// palette and grey pictures of 1, 4 and 8 bits stay indexed (2 bits become
// 4, grey gets a grey colour table), 16-bit channels become 8, colour
// becomes 24 bits, and anything with transparency 32 bits with alpha.
std::optional<PackedDib> DecodePng(QByteArrayView file, QString* error = nullptr);

// Writes a PNG file: indexed pictures as palette PNGs of the same depth,
// 16 and 24 bits as RGB, 32 bits as RGBA unless every alpha byte is 0 (a
// plain 32-bit DIB that carries no alpha), then as RGB. The resolution goes
// into pHYs.
std::optional<QByteArray> EncodePng(const PackedDib& dib, QString* error = nullptr);

// The zlib level EncodePng uses; the benchmarks compare with the same.
constexpr int kPngCompressionLevel = 6;

// True when the 32-bit picture carries alpha, i.e. some alpha byte is not 0.
bool DibHasAlpha(const PackedDib& dib);

}  // namespace platform
