#pragma once

#include <QByteArrayView>

namespace platform {

// What a file holds, told by its bytes rather than its name.
enum class ImageContent {
    Unknown,
    Bmp,
    Eps,
    Gif,
    Jpeg,
    Pcd,
    Pcx,
    Png,
    Psd,
    Ras,
    Tiff,
    Wmf,
    Wpg,
    Cur,
    Ico,
    Tga,
    Pict,
};

// The bytes a sniffer may need: PCD keeps its signature at 2048.
constexpr qsizetype kImageSniffLength = 2056;

// The format whose signature the bytes start with. TGA and PICT have no
// leading signature and are never answered here: see LooksLike.
ImageContent SniffImageContent(QByteArrayView head);

// A structural check for a format the caller expects: the signature, or for
// TGA and PICT a header whose fields all hold values the format allows.
bool LooksLike(ImageContent content, QByteArrayView head);

// The ImageMagick coder that reads or writes the content; null for what
// ImageMagick is not used for.
const char* MagickFormatName(ImageContent content);

}  // namespace platform
