/*
 * Decides whether a file can be played as a shutter sound, and says why not. Cheap checks on the
 * file's kind and size run first; then the bytes are loaded and their RIFF chunks walked until the
 * sample data is reached. The first failed check gives the answer.
 */
#include "capture/WaveFileCheck.h"

#include "platform/core/LittleEndian.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A shutter sound lasts a moment; anything far larger is not one.
constexpr qint64 kLargestSound = 16 * 1024 * 1024;
constexpr uint16_t kPcmFormat = 1;

bool isPlayablePcm(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    bool formatOk = false;
    // Chunks start after the 12-byte header: RIFF, a size that is not checked here, and WAVE.
    qsizetype at = 12;
    while (bytes.size() - at >= 8) {
        const QByteArray id = bytes.mid(at, 4);
        const uint32_t size = platform::readLE<uint32_t>(bytes.constData() + at + 4);
        at += 8;
        // A chunk that claims more bytes than are left means a cut-off file; this also keeps the
        // reads below inside the buffer.
        if (size > uint64_t(bytes.size() - at))
            return false;
        if (id == "fmt ") {
            if (size < 16)
                return false;
            const char* format = bytes.constData() + at;
            const uint16_t tag = platform::readLE<uint16_t>(format);
            const uint16_t channels = platform::readLE<uint16_t>(format + 2);
            const uint32_t rate = platform::readLE<uint32_t>(format + 4);
            const uint16_t bits = platform::readLE<uint16_t>(format + 14);
            formatOk = tag == kPcmFormat && channels >= 1 && channels <= 2 && rate > 0 && (bits == 8 || bits == 16);
        } else if (id == "data") {
            // The format must come before the data, or formatOk is still false here.
            return formatOk && size > 0;
        }
        // Chunks are padded to even length, so a size of 5 advances 6. A missing last pad byte
        // leaves at one past the end, and the signed subtraction then ends the loop.
        at += qsizetype(size) + (size & 1);
    }
    return false;
}

}  // namespace

QString WaveFileProblem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("the file does not exist");
    if (!info.isFile())
        return QStringLiteral("it is not a regular file");
    if (info.size() > kLargestSound)
        return QStringLiteral("the file is too large for a sound");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the file cannot be read (%1)").arg(file.errorString());
    if (!isPlayablePcm(file.read(kLargestSound)))
        return QStringLiteral("it is not an uncompressed PCM WAV sound");
    return {};
}
