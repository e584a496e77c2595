#pragma once

#include "platform/imaging/PackedDib.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace platform {

// Run-length coding of 4- and 8-bit DIB rows (BI_RLE4, BI_RLE8): runs of a
// repeated index, literal stretches of at least three pixels padded to a
// word, an end-of-line code after every row and an end-of-bitmap code last.
QByteArray EncodeRle8(const PackedDib& dib);
QByteArray EncodeRle4(const PackedDib& dib);

// Decodes a run-length stream into the rows of dib (bottom-up, as the stream
// is). Pixels the stream skips with a delta or leaves out keep index 0.
// False when the stream is cut short or points outside the picture.
bool DecodeRle(QByteArrayView stream, int bitCount, PackedDib& dib);

}  // namespace platform
