/*
 * Encodes a picture as JPEG in memory and writes the bytes to disk only once that has succeeded,
 * so an encoding failure never touches the target.
 */
#include "platform/pdf/JpegFileWriter.h"

#include "platform/core/SaveFile.h"
#include "platform/imaging/JpegCodec.h"

#include <QSaveFile>

#include <cmath>

namespace platform {
namespace {

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

}  // namespace

bool EncodeJpeg(const QImage& image, int quality, QByteArray* out, QString* error)
{
    if (image.isNull())
        return fail(error, QStringLiteral("The picture is empty or too large for JPEG."));
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const QImage rows = grey ? image : image.convertToFormat(QImage::Format_RGB888);
    if (rows.isNull())
        return fail(error, QStringLiteral("Insufficient memory!"));
    JpegRows source;
    source.width = rows.width();
    source.height = rows.height();
    // Dots per metre to dots per inch, rounded to nearest: 11811 * 0.0254 = 299.9994 gives 300,
    // where a plain cast would give 299.
    source.dpiX = int(std::lround(rows.dotsPerMeterX() * 0.0254));
    source.dpiY = int(std::lround(rows.dotsPerMeterY() * 0.0254));
    source.layout = grey ? JpegPixelLayout::Grey : JpegPixelLayout::Rgb;
    // The callback only refers to `rows`, so the converted picture has to stay alive until the
    // encoder returns.
    source.row = [&rows](int y) { return rows.constScanLine(y); };
    return EncodeJpegRows(source, quality, out, error);
}

bool WriteJpegFile(const QImage& image, const QString& path, int quality, QString* error)
{
    QByteArray bytes;
    if (!EncodeJpeg(image, quality, &bytes, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    // Leaving without a commit makes QSaveFile drop its temporary file, so a short write keeps the
    // old file.
    if (file.write(bytes) != bytes.size() || !commitSaveFile(file))
        return fail(error, file.errorString());
    return true;
}

}  // namespace platform
