/*
 * Supplies the image tests with predictable pictures, a pixel comparison, whole-file reading and
 * writing, and calls of the ImageMagick programs. makeImage depends on nothing but its arguments,
 * so two calls with the same ones give equal pictures and a test can keep one as a reference. The
 * file and program helpers report failure through an empty or false result, which the calling test
 * has to check.
 */
#include "ImageFileTestSupport.h"

#include "platform/imaging/MagickCodec.h"

#include <QFile>
#include <QProcess>
#include <QSaveFile>

#include <gtest/gtest.h>

namespace image_file_test {

void initializeImageLibrary()
{
    QString error;
    // A gtest ASSERT returns from the function it stands in, which therefore has to be void. The
    // failure is recorded, but the caller's code goes on.
    ASSERT_TRUE(platform::InitializeImageLibrary(nullptr, &error)) << error.toStdString();
}

std::unique_ptr<XImage> makeImage(int width, int height, int bitsPerPixel, int colours, int sourceType)
{
    auto image = std::make_unique<XImage>();
    platform::LibraryBitmap bitmap(width, height, bitsPerPixel);
    if (bitsPerPixel <= 8) {
        // The table has the full size for the depth, 16 entries at 4 bits and 256 at 8, even when
        // fewer colours are used.
        std::vector<platform::RGBQUAD> table(size_t(1) << bitsPerPixel);
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = {uint8_t(i * 7), uint8_t(255 - i * 3), uint8_t(i * 13 % 256), 0};
        bitmap.setColorTable(table);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The index runs through the colours in turn, so a picture with fewer pixels than
            // `colours` has only as many colours as pixels.
            const int n = (y * width + x) % colours;
            if (bitsPerPixel <= 8) {
                bitmap.setPixelIndex(x, y, uint32_t(n));
            } else {
                // Distinct colours from the index, with alpha opaque.
                const uint32_t bgr = uint32_t(n * 2654435761u) & 0xFFFFFF;
                // The multiplier is odd, so different indices below 2^24 keep different low 24
                // bits. Index 1 gives 0x3779B1, and at 16 bits the lower 15 of them, 0x79B1.
                bitmap.setPixelIndex(x, y, bitsPerPixel == 16 ? (bgr & 0x7FFF) : (bgr | 0xFF000000u));
            }
        }
    }
    bitmap.setXResolution(96);
    bitmap.setYResolution(96);
    image->m_pBitmap = std::make_unique<platform::LibraryBitmap>(std::move(bitmap));
    // UpdateInfo needs the bitmap in place. The resolution and file type are set after it, so they
    // hold whatever it derives.
    image->UpdateInfo();
    image->m_nXResolution = 96;
    image->m_nYResolution = 96;
    image->m_nFileType = sourceType;
    return image;
}

bool samePixels(const XImage& a, const XImage& b)
{
    // A picture without a bitmap equals nothing, not even another one without.
    if (!a.m_pBitmap || !b.m_pBitmap || a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            // qRgb makes both sides opaque, so differences in alpha do not count.
            if (qRgb(qRed(a.m_pBitmap->pixel(x, y)), qGreen(a.m_pBitmap->pixel(x, y)),
                     qBlue(a.m_pBitmap->pixel(x, y))) !=
                qRgb(qRed(b.m_pBitmap->pixel(x, y)), qGreen(b.m_pBitmap->pixel(x, y)), qBlue(b.m_pBitmap->pixel(x, y))))
                return false;
        }
    }
    return true;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened and an empty file give the same empty result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // QSaveFile puts the bytes under the real name only on commit, so after a short write the
    // target keeps its old state.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QString identify(const QString& path, const QString& format, const QString& pattern, const QStringList& extraArguments)
{
    QProcess process;
    // The format goes in front of the path and [0] selects the first frame, as in GIF:many.gif[0],
    // so that an animation is reported once and not per frame.
    process.start(QStringLiteral("identify"),
                  QStringList(extraArguments)
                      << QStringLiteral("-format") << pattern
                      << (format.isEmpty() ? path : format + u':' + path) + QStringLiteral("[0]"));
    // Waits up to 30 seconds; a timeout or an exit code other than 0 gives the empty string.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

bool convert(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("convert"), arguments);
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

}  // namespace image_file_test
