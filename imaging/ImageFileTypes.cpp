/*
 * Holds one fixed row per image file type and finds it by using the type number as the index. The
 * row tells how the type is written, what content its files hold and which message refuses a
 * conversion.
 */
#include "imaging/ImageFileTypes.h"

#include "common/ImageFormats.h"
#include "imaging/ImageFileMessages.h"

#include <iterator>

namespace {

using platform::ImageContent;

// Row order must follow the IFT_ values, since the type field is not compared during lookup. Rows
// that can only be written from a source file or a document carry a message id; the others have 0.
constexpr ImageFileTypeInfo kTypes[] = {
    {IFT_BMP, ImageWriter::Bmp, ImageContent::Bmp, 0},
    {IFT_DIB, ImageWriter::Bmp, ImageContent::Bmp, 0},
    {IFT_EPS, ImageWriter::SourceOnly, ImageContent::Eps, IDS_CANNOT_CONVERT_TO_EPS},
    {IFT_GIF, ImageWriter::Gif, ImageContent::Gif, 0},
    {IFT_JPG, ImageWriter::Jpeg, ImageContent::Jpeg, 0},
    {IFT_PCD, ImageWriter::SourceOnly, ImageContent::Pcd, IDS_CANNOT_CONVERT_TO_PCD},
    {IFT_PCT, ImageWriter::Magick, ImageContent::Pict, 0},
    {IFT_PCX, ImageWriter::Magick, ImageContent::Pcx, 0},
    {IFT_PNG, ImageWriter::Png, ImageContent::Png, 0},
    {IFT_PSD, ImageWriter::Magick, ImageContent::Psd, 0},
    {IFT_RAS, ImageWriter::Magick, ImageContent::Ras, 0},
    {IFT_RLE, ImageWriter::RunLengthBmp, ImageContent::Bmp, 0},
    {IFT_TGA, ImageWriter::Magick, ImageContent::Tga, 0},
    {IFT_TIF, ImageWriter::Magick, ImageContent::Tiff, 0},
    {IFT_WMF, ImageWriter::Wmf, ImageContent::Wmf, 0},
    {IFT_WPG, ImageWriter::Wpg, ImageContent::Wpg, 0},
    {IFT_CUR, ImageWriter::SourceOnly, ImageContent::Cur, IDS_CANNOT_CONVERT_TO_CUR},
    {IFT_ICO, ImageWriter::SourceOnly, ImageContent::Ico, IDS_CANNOT_CONVERT_TO_ICO},
    {IFT_QVD, ImageWriter::DocumentOnly, ImageContent::Unknown, IDS_UNSUPPORTED_EXTENSION},
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(std::size(kTypes) == IFT_COUNT);

}  // namespace

const ImageFileTypeInfo* FindImageFileType(int type)
{
    if (type < 0 || type >= int(std::size(kTypes)))
        return nullptr;
    // Points into the constant table, so it stays valid for the whole run and is not the caller's
    // to free.
    return &kTypes[type];
}
