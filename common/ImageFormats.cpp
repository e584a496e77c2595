/*
 * Maps file names to format numbers through the extension table, and format numbers to the bit
 * depth and library code used in saving. The listing test builds on the same lookup and then asks
 * the dialog state whether that format is shown.
 */
#include "common/ImageFormats.h"

#include "settings/FileDialogState.h"

QStringView FileExtension(QStringView path)
{
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    // For "/a/.bmp" both positions are 3, so there is no extension; for "/a.b/c" the dot at 2 lies
    // before the name at 5.
    if (dot <= nameStart)
        return {};
    return path.mid(dot);
}

int GetFormatIndexFromExtension(QStringView path)
{
    QStringView ext = FileExtension(path);
    if (ext.compare(u".jpeg", Qt::CaseInsensitive) == 0)
        ext = u".jpg";
    for (int i = 0; i < IFT_COUNT; ++i) {
        if (ext.compare(QLatin1StringView(kImageFileExtensions[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return IFT_UNKNOWN;
}

bool IsShownImageFile(QStringView fileName)
{
    const int format = GetFormatIndexFromExtension(fileName);
    // The unknown value is ruled out first, so showsFormat is asked only about numbers below
    // IFT_COUNT.
    return format != IFT_UNKNOWN && g_FileDialogState.showsFormat(format);
}

int ClampBitsPerPixelForFormat(int format, int sourceFormat, int bitsPerPixel)
{
    // Odd depths are first rounded up to 4 or 8, so the limits below work on the rounded value.
    int bits = bitsPerPixel;
    if (bits == 2 || bits == 3)
        bits = 4;
    else if (bits >= 5 && bits <= 7)
        bits = 8;

    switch (format) {
    case IFT_GIF:
    case IFT_WPG:
        return bits > 8 ? 8 : bits;
    case IFT_PSD:
    case IFT_TGA:
    case IFT_WMF:
        return bits < 8 ? 8 : bits;
    case IFT_JPG:
        // An 8-bit JPG saved again as JPG stays at 8, while an 8-bit PNG goes up to 24.
        return sourceFormat != IFT_JPG && bits < 24 ? 24 : bits;
    case IFT_BMP:
        return bits > 24 ? 24 : bits;
    default:
        // 16 bits become 24 here, whereas the BMP case keeps 16.
        if (bits == 16)
            bits = 24;
        return bits > 24 ? 24 : bits;
    }
}

int GetImageLibraryFileFormat(int format)
{
    constexpr int kBitmapCode = 6;
    switch (format) {
    case IFT_EPS:
        return 16;
    case IFT_GIF:
        return 2;
    case IFT_JPG:
        return 10;
    case IFT_PCD:
        return 57;
    case IFT_PCT:
        return 56;
    case IFT_PCX:
        return 1;
    case IFT_PNG:
        return 75;
    case IFT_PSD:
        return 76;
    case IFT_RAS:
        return 55;
    case IFT_RLE:
        return 84;
    case IFT_TGA:
        return 4;
    case IFT_TIF:
        return 3;
    case IFT_WMF:
        return 15;
    case IFT_WPG:
        return 54;
    default:
        return kBitmapCode;
    }
}
