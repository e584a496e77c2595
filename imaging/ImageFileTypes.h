#pragma once

#include "platform/imaging/ImageContent.h"

// How each image file type is written. Reading goes by the file's bytes
// (platform::DecodeImageFile); the type only says what to expect for the
// formats without a signature.
enum class ImageWriter {
    Bmp,           // our BMP writer
    RunLengthBmp,  // BMP with RLE4 or RLE8 up to 8 bits, else plain BMP
    Gif,           // quantised to 256 colours, then ImageMagick
    Jpeg,          // libjpeg-turbo
    Png,           // libpng
    Wmf,           // our placeable metafile
    Wpg,           // our WPG 1 bitmap
    Magick,        // ImageMagick with the type's coder
    SourceOnly,    // only the attached bytes of a file of the same type
    DocumentOnly,  // only the annotated-image document writes these
};

struct ImageFileTypeInfo {
    int type;
    ImageWriter writer;
    platform::ImageContent content;  // what a file of the type holds
    int refusalId;                   // message when another type is converted to it
};

// The entry of a type 0-18; null for any other number.
const ImageFileTypeInfo* FindImageFileType(int type);
