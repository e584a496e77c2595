#pragma once

#include "imaging/XImage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace image_file_test {

// Starts the image library once for the test program.
void initializeImageLibrary();

// An image of the depth whose pixels use `colours` distinct colours
// (indexed depths: the first `colours` table entries), as a file of
// sourceType would have left it.
std::unique_ptr<XImage> makeImage(int width, int height, int bitsPerPixel, int colours, int sourceType);

// Same size and the same colour at every pixel, whatever the depths.
bool samePixels(const XImage& a, const XImage& b);

QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);

// ImageMagick's identify on a file, told the format (an empty one leaves it
// to identify's own sniffing); empty when it fails.
QString identify(const QString& path, const QString& format, const QString& pattern,
                 const QStringList& extraArguments = {});
// ImageMagick's convert; true when it succeeded.
bool convert(const QStringList& arguments);

}  // namespace image_file_test
