#pragma once

#include "platform/imaging/PackedDib.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// A placeable Windows metafile that holds the picture in one StretchDIB
// record, sized to the picture at its resolution (96 dpi when it has none).
// Metafile coordinates are 16-bit, so sides above 32767 pixels are refused.
std::optional<QByteArray> EncodeWmf(const PackedDib& dib, QString* error = nullptr);

// A WordPerfect graphic of level 1 holding one run-length coded bitmap with
// its colour map. The format stores at most 8 bits per pixel: deeper
// pictures are refused (the caller reduces them first).
std::optional<QByteArray> EncodeWpg(const PackedDib& dib, QString* error = nullptr);

}  // namespace platform
