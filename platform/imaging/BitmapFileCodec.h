#pragma once

#include "platform/imaging/ImageContent.h"
#include "platform/imaging/LibraryBitmap.h"
#include "platform/imaging/PackedDib.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

// The packed DIB of a bitmap, as the file writers take it: depths of 2, 3,
// 5, 6 and 7 bits widened to 4 or 8, 16 bits as 5-5-5, 32 bits with the
// fourth byte cleared unless the bitmap has alpha.
PackedDib PackedDibFromBitmap(const LibraryBitmap& bitmap);
// A bitmap holding the DIB; 32-bit pictures with any alpha byte set have alpha.
std::optional<LibraryBitmap> BitmapFromPackedDib(const PackedDib& dib);

struct DecodedImageFile {
    ImageContent content = ImageContent::Unknown;
    LibraryBitmap bitmap;
    // Frames in the file; a GIF of more than one carries them as the
    // bitmap's animation, its first frame as the bitmap's pixels.
    int frameCount = 1;
};

// Reads an image file by what its bytes hold, never by its name. TGA and
// PICT, which carry no signature, are read only when the caller expects
// them (from the extension) and their header checks out. Cursors and icons
// come as their first image. nullopt with a reason when the file cannot be
// read.
std::optional<DecodedImageFile> DecodeImageFile(QByteArrayView file, ImageContent expected, QString* error = nullptr);

// A cursor or icon drawn at 32 x 32 onto white, as it shows on screen.
std::optional<LibraryBitmap> DecodeIconOnWhite(QByteArrayView file, QString* error = nullptr);

}  // namespace platform
