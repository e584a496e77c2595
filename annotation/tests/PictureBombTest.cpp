// Small files that claim huge pictures: each is opened in a process of its
// own, whose peak memory must stay low and which must say why it refused.
#include "annotation/ImgEditDoc.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/PictureLimit.h"
#include "platform/core/StringTable.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

namespace {

// 16384 x 16384 pixels at 4 bytes each take 1 GiB, so a process that fills the claimed picture
// cannot stay under these 512 MiB.
constexpr long kPeakLimitKb = 512 * 1024;

void AppendLE32(QByteArray& b, uint32_t v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

void AppendPngChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    char length[4];
    qToBigEndian(uint32_t(data.size()), length);
    png.append(length, 4);
    // The length counts the data alone, while the checksum covers the four type letters as well.
    const QByteArray body = QByteArray(type, 4) + data;
    png.append(body);
    char crc[4];
    qToBigEndian(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc);
    png.append(crc, 4);
}

// A PNG header and a few bytes of pixels: the size alone must be refused.
QByteArray PngClaiming(uint32_t width, uint32_t height, uint8_t colorType)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr(13, '\0');
    qToBigEndian(width, ihdr.data());
    qToBigEndian(height, ihdr.data() + 4);
    // Bit depth, then colour type: 2 is RGB and 6 is RGB with alpha. The last three bytes stay
    // zero, which also means no interlacing.
    ihdr[8] = 8;
    ihdr[9] = char(colorType);
    AppendPngChunk(png, "IHDR", ihdr);
    AppendPngChunk(png, "IDAT", QByteArray::fromHex("789c636060000000030001"));
    AppendPngChunk(png, "IEND", {});
    return png;
}

// A run-length bitmap whose only code ends it: every pixel is background.
QByteArray RleBmpClaiming(int32_t side, uint16_t bits)
{
    const uint32_t colors = 1u << bits;
    // File header, info header and palette: 4 bits give 14 + 40 + 16 * 4 = 118, 8 bits give 1078.
    // The file size below adds the two bytes of the end code.
    const uint32_t offset = 14 + 40 + colors * 4;
    QByteArray bmp("BM", 2);
    AppendLE32(bmp, offset + 2);
    AppendLE32(bmp, 0);
    AppendLE32(bmp, offset);
    AppendLE32(bmp, 40);
    AppendLE32(bmp, uint32_t(side));
    AppendLE32(bmp, uint32_t(side));
    // The explicit length keeps the zero byte, which a plain C string would drop.
    bmp.append("\x01\x00", 2);
    bmp.append(char(bits));
    bmp.append('\0');
    AppendLE32(bmp, bits == 8 ? 1 : 2);  // BI_RLE8, BI_RLE4
    // Image size, resolution and colour counts may be zero; a zero colour count means the full
    // palette.
    for (int i = 0; i < 5; ++i)
        AppendLE32(bmp, 0);
    bmp.append(QByteArray(int(colors * 4), '\0'));
    bmp.append("\x00\x01", 2);
    return bmp;
}

// A real small JPEG whose frame header is made to claim the size.
QByteArray JpegClaiming(uint16_t width, uint16_t height)
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(small.save(&buffer, "JPG"));
    // In a baseline frame header, marker, length and precision take 5 bytes; then come height and
    // width, in that order and big-endian.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    EXPECT_GT(sof, 0);
    qToBigEndian(height, jpeg.data() + sof + 5);
    qToBigEndian(width, jpeg.data() + sof + 7);
    return jpeg;
}

// Feeds the zeros in steps of up to 1 MiB, so the test itself does not hold the gigabyte it packs.
// A size of 0 still makes one pass with Z_FINISH and yields a complete empty stream.
QByteArray DeflatedZeros(uint64_t size)
{
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 9), Z_OK);
    std::vector<Bytef> zeros(size_t(1) << 20, 0);
    std::vector<Bytef> out(size_t(1) << 16);
    QByteArray packed;
    uint64_t left = size;
    int flush = Z_NO_FLUSH;
    do {
        const uint64_t step = std::min<uint64_t>(left, zeros.size());
        left -= step;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = zeros.data();
        z.avail_in = uInt(step);
        // A full output buffer means deflate may hold more, so it is drained before the next input
        // is set.
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            packed.append(reinterpret_cast<const char*>(out.data()), qsizetype(out.size() - z.avail_out));
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return packed;
}

// A saved document whose picture layer is made to claim side x side, with
// the zeros to fill it packed as tightly as deflate allows.
QByteArray DocumentClaiming(const QString& folder, int32_t side)
{
    constexpr int kSmall = 7;
    std::vector<uint32_t> pixels(kSmall * kSmall, 0xFF336699u);
    CImgEditDoc doc;
    EXPECT_EQ(doc.NewFromPixels(pixels.data(), kSmall, kSmall, "Shot", 96), 1);
    const QString path = folder + QStringLiteral("/small.qvd");
    EXPECT_TRUE(doc.OnSaveDocument(path));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray qvd = file.readAll();

    QByteArray smallBox, bigBox;
    AppendLE32(smallBox, kSmall);
    AppendLE32(smallBox, kSmall);
    AppendLE32(bigBox, uint32_t(side));
    AppendLE32(bigBox, uint32_t(side));
    // Replaces each place where the bytes of 7, 7 occur. Both pairs are 8 bytes long, so nothing
    // after them shifts.
    qvd.replace(smallBox, bigBox);

    QByteArray smallLength;
    AppendLE32(smallLength, kSmall * kSmall * 4);
    // The pixel block starts with its raw length, 7 * 7 * 4 = 196, then its packed length, then
    // the packed bytes, so searching for 196 finds it.
    const qsizetype at = qvd.indexOf(smallLength);
    EXPECT_GT(at, 0);
    const uint32_t oldPacked = platform::readLE<uint32_t>(qvd.constData() + at + 4);
    // Computed in 64 bits but stored in 32: side 16384 gives 2^30, which fits, while 32768 would
    // give 2^32 and be stored as 0.
    const uint64_t bigLength = uint64_t(side) * uint64_t(side) * 4;
    const QByteArray packed = DeflatedZeros(bigLength);
    QByteArray record;
    AppendLE32(record, uint32_t(bigLength));
    AppendLE32(record, uint32_t(packed.size()));
    record.append(packed);
    qvd.replace(at, 8 + qsizetype(oldPacked), record);
    return qvd;
}

// The defaults fail the checks on peak and refusal, so a probe that prints nothing cannot pass.
struct ProbeResult {
    long peakKb = -1;
    bool opened = true;
    QStringList messages;
};

// Runs the probe and parses its output: the first line holds the peak and the outcome, the rest
// are messages. A peak that is not a number becomes 0, which the callers' check for a positive
// peak rejects.
ProbeResult Probe(const QString& path)
{
    QProcess probe;
    probe.start(QStringLiteral(PICTURE_OPEN_PROBE), {path});
    EXPECT_TRUE(probe.waitForFinished(120000)) << path.toStdString();
    const QStringList lines = QString::fromLocal8Bit(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ProbeResult result;
    if (lines.isEmpty())
        return result;
    const QStringList head = lines.front().split(u' ');
    result.peakKb = head.value(0).toLong();
    result.opened = head.value(1) == u"opened";
    result.messages = lines.mid(1);
    return result;
}

TEST(PictureBombs, HugeClaimsAreRefusedWithTheLimitAndLittleMemory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tooLarge = platform::LoadString(platform::kPictureTooLargeMessage);
    const struct {
        const char* name;
        QByteArray bytes;
        // The trailing space keeps a longer id with the same leading digits from matching.
        const char* messageId;
    } cases[] = {
        {"claims-32767.png", PngClaiming(32767, 32767, 6), "3223 "},
        {"claims-16384.png", PngClaiming(16384, 16384, 2), "3223 "},
        {"claims-16384-rle4.bmp", RleBmpClaiming(16384, 4), "3223 "},
        {"claims-16384-rle8.bmp", RleBmpClaiming(16384, 8), "3223 "},
        {"claims-16384.jpg", JpegClaiming(16384, 16384), "3223 "},
        {"claims-16384.qvd", DocumentClaiming(dir.path(), 16384), "3971 "},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing flushes the bytes before the other process reads them.
        file.close();
        const ProbeResult r = Probe(path);
        EXPECT_GT(r.peakKb, 0) << c.name;
        EXPECT_LT(r.peakKb, kPeakLimitKb) << c.name;
        EXPECT_FALSE(r.opened) << c.name;
        EXPECT_EQ(r.messages.size(), 1) << c.name;
        const QString message = r.messages.value(0);
        EXPECT_TRUE(message.startsWith(QLatin1String(c.messageId))) << c.name << ": " << message.toStdString();
        // The probe prints a message on one line with spaces for newlines, so the expected text
        // gets the same change.
        EXPECT_TRUE(message.contains(QString(tooLarge).replace(u'\n', u' ')))
            << c.name << ": " << message.toStdString();
    }
}

// Within the limit a claim is believed only as far as rows arrive: a few
// bytes claiming the largest picture allowed cost no more than a few rows.
TEST(PictureBombs, ClaimsWithinTheLimitTakeMemoryOnlyAsRowsArrive)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 8192 x 8192 takes 256 MiB at 4 bytes a pixel and 192 MiB at 3, both well above 96 MiB, so
    // filling the whole picture would show.
    constexpr long kFewRowsKb = 96 * 1024;
    for (const uint8_t colorType : {uint8_t(2), uint8_t(6)}) {
        const QString path = dir.filePath(QStringLiteral("claims-8192-type%1.png").arg(colorType));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PngClaiming(8192, 8192, colorType));
        file.close();
        const ProbeResult r = Probe(path);
        EXPECT_GT(r.peakKb, 0) << colorType;
        EXPECT_LT(r.peakKb, kFewRowsKb) << colorType;
        // The size is allowed, but the pixel data ends early, so the file is still refused.
        EXPECT_FALSE(r.opened) << colorType;
        EXPECT_TRUE(r.messages.value(0).startsWith(QLatin1String("3223 "))) << r.messages.value(0).toStdString();
    }
}

}  // namespace
