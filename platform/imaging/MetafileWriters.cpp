#include "platform/imaging/MetafileWriters.h"

#include "platform/core/LittleEndian.h"

namespace platform {

namespace {

constexpr int kMaxMetafileSide = 32767;
constexpr int kDefaultDpi = 96;

std::optional<QByteArray> fail(QString* error, const char* text)
{
    if (error)
        *error = QString::fromLatin1(text);
    return std::nullopt;
}

// A record of n words: its size in words, then its function number.
void appendRecordHead(QByteArray& out, uint32_t words, uint16_t function)
{
    appendLE(out, words);
    appendLE(out, function);
}

// WPG record lengths: one byte below 0xFF, else 0xFF and a word, with the
// top bit of that word set when a second word carries the low half.
void appendWpgLength(QByteArray& out, uint32_t length)
{
    if (length < 0xFF) {
        out.append(char(length));
    } else if (length < 0x8000) {
        out.append(char(0xFF));
        appendLE(out, uint16_t(length));
    } else {
        out.append(char(0xFF));
        appendLE(out, uint16_t(0x8000 | (length >> 16)));
        appendLE(out, uint16_t(length & 0xFFFF));
    }
}

void appendWpgRecord(QByteArray& out, uint8_t type, const QByteArray& body)
{
    out.append(char(type));
    appendWpgLength(out, uint32_t(body.size()));
    out.append(body);
}

// Byte runs of up to 127: 0x80 | n followed by the byte, or n followed by n
// literal bytes. Each row is coded on its own.
void appendWpgRow(QByteArray& out, const uint8_t* row, int bytes)
{
    constexpr int kMaxPacket = 127;
    int x = 0;
    while (x < bytes) {
        int run = 1;
        while (x + run < bytes && run < kMaxPacket && row[x + run] == row[x])
            ++run;
        if (run >= 3) {
            out.append(char(0x80 | run));
            out.append(char(row[x]));
            x += run;
            continue;
        }
        int end = x + 1;
        while (end < bytes && end - x < kMaxPacket &&
               !(end + 2 < bytes && row[end] == row[end + 1] && row[end] == row[end + 2]))
            ++end;
        out.append(char(end - x));
        out.append(reinterpret_cast<const char*>(row + x), end - x);
        x = end;
    }
}

}  // namespace

std::optional<QByteArray> EncodeWmf(const PackedDib& dib, QString* error)
{
    if (!dib.isValid())
        return fail(error, "The picture is empty or damaged.");
    const int width = dib.width();
    const int height = dib.height();
    if (width > kMaxMetafileSide || height > kMaxMetafileSide)
        return fail(error, "The picture is too large for a metafile.");
    const int dpi = dib.dpiX() > 0 ? dib.dpiX() : kDefaultDpi;

    QByteArray out;
    const qsizetype dibBytes = dib.header.size() + dib.bits.size();
    out.reserve(22 + 18 + 10 + 10 + 28 + dibBytes + 6);

    // Placeable header: key, handle, bounding box, units per inch, reserved,
    // and the XOR of its first ten words.
    appendLE(out, uint32_t(0x9AC6CDD7));
    appendLE(out, uint16_t(0));
    appendLE(out, int16_t(0));
    appendLE(out, int16_t(0));
    appendLE(out, int16_t(width));
    appendLE(out, int16_t(height));
    appendLE(out, uint16_t(dpi));
    appendLE(out, uint32_t(0));
    uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= readLE<uint16_t>(out.constData() + 2 * i);
    appendLE(out, checksum);

    const uint32_t stretchWords = uint32_t((28 + dibBytes) / 2);
    const uint32_t windowWords = 5;
    const uint32_t eofWords = 3;
    const uint32_t totalWords = 9 + 2 * windowWords + stretchWords + eofWords;

    // Metafile header: in memory, 9 words, version 3.0, total size, no
    // objects, the largest record.
    appendLE(out, uint16_t(1));
    appendLE(out, uint16_t(9));
    appendLE(out, uint16_t(0x0300));
    appendLE(out, totalWords);
    appendLE(out, uint16_t(0));
    appendLE(out, stretchWords);
    appendLE(out, uint16_t(0));

    appendRecordHead(out, windowWords, 0x020B);  // SetWindowOrg
    appendLE(out, int16_t(0));
    appendLE(out, int16_t(0));
    appendRecordHead(out, windowWords, 0x020C);  // SetWindowExt
    appendLE(out, int16_t(height));
    appendLE(out, int16_t(width));

    appendRecordHead(out, stretchWords, 0x0F43);  // StretchDIB
    appendLE(out, uint32_t(0x00CC0020));          // SRCCOPY
    appendLE(out, uint16_t(0));                   // colours are RGB values
    appendLE(out, int16_t(height));               // source height, width, y, x
    appendLE(out, int16_t(width));
    appendLE(out, int16_t(0));
    appendLE(out, int16_t(0));
    appendLE(out, int16_t(height));  // destination height, width, y, x
    appendLE(out, int16_t(width));
    appendLE(out, int16_t(0));
    appendLE(out, int16_t(0));
    out.append(dib.header);
    out.append(dib.bits);

    appendRecordHead(out, eofWords, 0x0000);
    return out;
}

std::optional<QByteArray> EncodeWpg(const PackedDib& dib, QString* error)
{
    if (!dib.isValid())
        return fail(error, "The picture is empty or damaged.");
    const int bits = dib.bitCount();
    if (bits > 8)
        return fail(error, "WPG stores at most 8 bits per pixel.");
    const int width = dib.width();
    const int height = dib.height();
    if (width > 0xFFFF || height > 0xFFFF)
        return fail(error, "The picture is too large for WPG.");
    const int dpi = dib.dpiX() > 0 ? dib.dpiX() : kDefaultDpi;

    QByteArray out;
    out.append("\xFFWPC", 4);
    appendLE(out, uint32_t(16));  // the records start after this header
    out.append(char(1));          // product: WordPerfect
    out.append(char(0x16));       // file type: graphic
    out.append(char(1));          // version 1.0
    out.append(char(0));
    appendLE(out, uint16_t(0));  // not encrypted
    appendLE(out, uint16_t(0));

    QByteArray start;
    start.append(char(1));
    start.append(char(0));
    // The picture's size in WPG units of 1/1200 inch.
    appendLE(start, uint16_t(std::min<int64_t>(0xFFFF, int64_t(width) * 1200 / dpi)));
    appendLE(start, uint16_t(std::min<int64_t>(0xFFFF, int64_t(height) * 1200 / dpi)));
    appendWpgRecord(out, 0x0F, start);

    QByteArray colorMap;
    const int entries = DibColorTableEntries(bits);
    appendLE(colorMap, uint16_t(0));
    appendLE(colorMap, uint16_t(entries));
    for (int i = 0; i < entries; ++i) {
        const RGBQUAD c = dib.color(i);
        colorMap.append(char(c.rgbRed));
        colorMap.append(char(c.rgbGreen));
        colorMap.append(char(c.rgbBlue));
    }
    appendWpgRecord(out, 0x0E, colorMap);

    QByteArray bitmap;
    appendLE(bitmap, uint16_t(width));
    appendLE(bitmap, uint16_t(height));
    appendLE(bitmap, uint16_t(bits));
    appendLE(bitmap, uint16_t(dpi));
    appendLE(bitmap, uint16_t(dpi));
    const int rowBytes = (bits * width + 7) / 8;
    for (int y = 0; y < height; ++y)
        appendWpgRow(bitmap, dib.scanLine(y), rowBytes);
    appendWpgRecord(out, 0x0B, bitmap);

    appendWpgRecord(out, 0x10, {});
    return out;
}

}  // namespace platform
