#pragma once

#include "platform/imaging/PackedDib.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

enum class BmpCompression { None, RunLength };

// Reads a BMP file: core (12-byte), 40-byte and the later header versions;
// 1, 4, 8, 16, 24 and 32 bits; uncompressed, RLE4, RLE8 and bit fields;
// bottom-up or top-down. The result is in the canonical form of PackedDib
// (16-bit 5-6-5 and other masks become 24 or 32 bits). nullopt with a reason
// when the file is damaged or claims more than it holds.
std::optional<PackedDib> DecodeBmp(QByteArrayView file, QString* error = nullptr);

// The same for a packed DIB without the 14-byte file header, as the
// clipboard carries it: the pixels follow the colour table.
std::optional<PackedDib> DecodeDib(QByteArrayView packed, QString* error = nullptr);

// Writes a BMP file with a 40-byte header. RunLength applies to 4- and 8-bit
// pictures (RLE4, RLE8); other depths are written uncompressed.
QByteArray EncodeBmp(const PackedDib& dib, BmpCompression compression = BmpCompression::None);

// The packed DIB (header, colour table, rows) that the clipboard carries.
QByteArray PackDib(const PackedDib& dib);

}  // namespace platform
