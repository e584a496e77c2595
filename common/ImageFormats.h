#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

// The image file types by number: the index of the extension in
// kImageFileExtensions. The numbers are stored in documents, records and
// settings ("Format%d"), so they never change.
enum ImageFileType : uint8_t {
    IFT_BMP = 0,
    IFT_DIB,
    IFT_EPS,
    IFT_GIF,
    IFT_JPG,
    IFT_PCD,
    IFT_PCT,
    IFT_PCX,
    IFT_PNG,
    IFT_PSD,
    IFT_RAS,
    IFT_RLE,
    IFT_TGA,
    IFT_TIF,
    IFT_WMF,
    IFT_WPG,
    IFT_CUR,
    IFT_ICO,
    IFT_QVD,
    IFT_COUNT,
    IFT_MEMORY = 254,  // made in memory: a capture, a paste, an operation's result
    IFT_UNKNOWN = 255,
};

inline constexpr std::array<const char*, IFT_COUNT> kImageFileExtensions = {
    ".bmp", ".dib", ".eps", ".gif", ".jpg", ".pcd", ".pct", ".pcx", ".png", ".psd",
    ".ras", ".rle", ".tga", ".tif", ".wmf", ".wpg", ".cur", ".ico", ".qvd",
};

// The extension of a path: the text from the last "." of its file-name part,
// empty when the name has no "." or its only "." starts it (".bmp" is a name,
// not an extension).
QStringView FileExtension(QStringView path);

// The type of the path's extension (".jpeg" counts as ".jpg"), compared
// without regard to case; IFT_UNKNOWN when there is none or it is not known.
int GetFormatIndexFromExtension(QStringView path);

// Whether the explorer lists a file of this name: its type is known and the
// explorer's flag for that type is on.
bool IsShownImageFile(QStringView fileName);

// The bits per pixel an image of sourceFormat is saved with as format.
int ClampBitsPerPixelForFormat(int format, int sourceFormat, int bitsPerPixel);

// The imaging library's file-format code for saving in a format; the bitmap
// code for formats without one of their own.
int GetImageLibraryFileFormat(int format);
