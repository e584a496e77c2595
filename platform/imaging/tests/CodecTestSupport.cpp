/*
 * Gives the codec tests their pictures and their access to ImageMagick. makePicture builds the
 * same DIB for the same arguments, while identify and convert run the programs of those names and
 * return what they print. Both report failure as an empty result, which the tests have to check or
 * compare against.
 */
#include "CodecTestSupport.h"

#include <QProcess>
#include <QTemporaryFile>

#include <random>

namespace codec_test {

platform::PackedDib makePicture(int width, int height, int bitCount, unsigned seed)
{
    platform::PackedDib dib = platform::PackedDib::create(width, height, bitCount);
    std::mt19937 random(seed);
    const int entries = platform::DibColorTableEntries(bitCount);
    for (int i = 0; i < entries; ++i) {
        // Each channel follows its own rule, so swapped channels or shifted entries show up. Red
        // wraps at 256: entry 7 gives 270, stored as 14.
        dib.setColor(i, platform::RGBQUAD{uint8_t(i * 37 + 11), uint8_t(255 - i), uint8_t((i * 91) & 0xFF), 0});
    }
    // Rounds up to whole bytes: 37 pixels at 4 bits are 148 bits, so 19 bytes.
    const qsizetype rowBytes = (qsizetype(width) * bitCount + 7) / 8;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = dib.scanLine(y);
        for (qsizetype x = 0; x < rowBytes; ++x) {
            // Left half in runs of equal bytes, right half noise.
            row[x] = x < rowBytes / 2 ? uint8_t((y / 3 + x / 7) * 29) : uint8_t(random());
        }
        if (bitCount == 16) {
            for (qsizetype x = 1; x < rowBytes; x += 2)
                row[x] &= 0x7F;  // 5-5-5 leaves the top bit unused
        }
        if (bitCount == 32) {
            // Full alpha in each pixel, so that the picture counts as one with an alpha channel.
            for (qsizetype x = 3; x < rowBytes; x += 4)
                row[x] = 0xFF;
        }
        // The padding at the end of a row is not part of the picture.
        const int usedBits = width * bitCount % 8;
        // Clears the unused low bits of the last byte, which would otherwise hold noise and spoil
        // comparisons of whole blocks. At 37 pixels of 1 bit, 5 bits are used and the mask is
        // 0xF8.
        if (usedBits)
            row[rowBytes - 1] &= uint8_t(0xFF << (8 - usedBits));
    }
    dib.setDpi(96, 96);
    return dib;
}

QString identify(const QByteArray& bytes, const QString& format, const QString& pattern,
                 const QStringList& extraArguments)
{
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return {};
    QProcess process;
    // The format prefix names the reader to use instead of leaving ImageMagick to detect it, and
    // [0] limits the answer to the first image.
    process.start(QStringLiteral("identify"), QStringList(extraArguments)
                                                  << QStringLiteral("-format") << pattern
                                                  << QStringLiteral("%1:%2[0]").arg(format, file.fileName()));
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// Only standard output is returned, so the arguments must send the result there with a target such
// as "BMP3:-". A program that cannot start, runs past 30 seconds or exits with an error gives an
// empty array.
QByteArray convert(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("convert"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

}  // namespace codec_test
