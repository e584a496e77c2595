#pragma once

#include "platform/imaging/PackedDib.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace codec_test {

// A picture of the depth with a deterministic mix of runs and noise, so
// that run-length coders meet both; indexed depths get a full colour table
// of distinct colours.
platform::PackedDib makePicture(int width, int height, int bitCount, unsigned seed = 1);

// Runs ImageMagick's identify (an independent reader) on the bytes,
// telling it the format, and returns for the first frame its answer to the -format string;
// empty when identify failed.
QString identify(const QByteArray& bytes, const QString& format, const QString& pattern,
                 const QStringList& extraArguments = {});

// Makes a file with ImageMagick's convert from the arguments (the last one
// names the output as FORMAT:-) and returns its bytes.
QByteArray convert(const QStringList& arguments);

}  // namespace codec_test
