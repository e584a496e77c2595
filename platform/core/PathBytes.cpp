/*
 * Turns file name bytes into a QString and back without losing bytes that are not UTF-8. Decoding
 * takes a valid sequence as one character and any other byte as one lone low surrogate. Encoding
 * finds those lone units and writes UTF-8 for the text between them. The display form gives up
 * this way back.
 */
#include "platform/core/PathBytes.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char16_t kFirstKeptByte = 0xDC80;
constexpr char16_t kLastKeptByte = 0xDCFF;

// The length of the valid UTF-8 sequence at `at`, and its code point; 0 when
// the bytes there are not one (overlong forms, surrogates and values past
// U+10FFFF are not).
int validSequence(const QByteArray& bytes, qsizetype at, char32_t* codePoint)
{
    const auto lead = uint8_t(bytes[at]);
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    }
    int length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is refused before its missing bytes are read.
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const auto next = uint8_t(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // C0 AF decodes to 0x2F, below the two-byte minimum of 0x80, so it stays two kept bytes and
    // does not become a slash.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *codePoint = value;
    return length;
}

bool isKeptByte(char16_t unit)
{
    return unit >= kFirstKeptByte && unit <= kLastKeptByte;
}

}  // namespace

QString PathFromBytes(const QByteArray& bytes)
{
    QString path;
    path.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        if (const int length = validSequence(bytes, at, &codePoint)) {
            path.append(QString::fromUcs4(&codePoint, 1));
            at += length;
        } else {
            // ASCII is valid by itself, so a byte here is at least 0x80: 0xE9 becomes U+DCE9.
            // Stepping one byte lets a valid character right after it still decode.
            path.append(QChar(char16_t(kFirstKeptByte - 0x80 + uint8_t(bytes[at]))));
            ++at;
        }
    }
    return path;
}

QByteArray PathBytes(const QString& path)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        // U+1F480 is the pair D83D DC80: its second half lies in the kept range but belongs to a
        // character.
        const bool highBefore = i > 0 && path[i - 1].isHighSurrogate();
        if (!isKeptByte(unit) || highBefore)
            continue;
        bytes.append(QStringView(path).sliced(runStart, i - runStart).toUtf8());
        bytes.append(char(unit - kFirstKeptByte + 0x80));
        runStart = i + 1;
    }
    bytes.append(QStringView(path).sliced(runStart).toUtf8());
    return bytes;
}

// Replaces one unit by one, so the length stays the same and pairs are left alone.
QString DisplayPath(const QString& path)
{
    QString shown = path;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const bool paired = (shown[i].isHighSurrogate() && i + 1 < shown.size() && shown[i + 1].isLowSurrogate()) ||
                            (shown[i].isLowSurrogate() && i > 0 && shown[i - 1].isHighSurrogate());
        if (shown[i].isSurrogate() && !paired)
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

}  // namespace platform
