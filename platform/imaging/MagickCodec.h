#pragma once

#include "platform/imaging/PackedDib.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace platform {

// Starts ImageMagick once, on the main thread, before any other call here,
// and narrows its security policy to the coders this program names: no
// delegates (no PostScript or other programs run from inside ours), no
// indirect file names, and memory and size limits. Later calls do nothing.
// False with a reason when the library cannot be set up.
bool InitializeImageLibrary(const char* programPath, QString* error = nullptr);

// Reads a picture in the named ImageMagick format; the format is always
// given, never guessed from the bytes or a file name. Each frame comes as
// a 24-bit DIB, or 32-bit with alpha where it has transparency; bitmaps and
// palettes become DirectClass first. First: the first image only (a PSD's
// composite, an icon's first size). Animation: every frame in order, each
// drawn over the ones before as they show.
enum class MagickFrames { First, Animation };
std::optional<QList<PackedDib>> DecodeWithMagick(QByteArrayView data, const char* format,
                                                 MagickFrames frames = MagickFrames::First, QString* error = nullptr);

// Writes the picture in the named format at its own depth: pictures of up
// to 8 bits keep their colour table, 16 and 24 bits become true colour, 32
// bits true colour with alpha when any alpha byte is set.
std::optional<QByteArray> EncodeWithMagick(const PackedDib& dib, const char* format, QString* error = nullptr);

}  // namespace platform
