/*
 * Converts between Windows-1252 bytes and UTF-16. One 32-entry table covers codes 0x80 to 0x9F,
 * which decoding indexes and encoding searches; outside that range the code and the character are
 * the same number.
 */
#include "platform/core/Windows1252.h"

#include <array>

namespace platform {

namespace {

// 0x80-0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Gives -1 when `c` has no code. U+20AC sits at index 0 and so gives 0x80, while U+0080 is nowhere
// in the table and gives -1.
int encode(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c)
            return int(0x80 + i);
    }
    return -1;
}

}  // namespace

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    // The string starts uninitialised, so the loop has to write each unit; one byte makes exactly
    // one unit.
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uint8_t(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
    }
    return text;
}

QByteArray toWindows1252(QStringView text, bool* lossless)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool exact = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int code = encode(c);
        if (code < 0) {
            // A lone surrogate also ends up here and costs one '?'.
            exact = false;
            // A surrogate pair is one character and so one '?'.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            bytes.append('?');
        } else {
            bytes.append(char(code));
        }
    }
    if (lossless)
        *lossless = exact;
    return bytes;
}

}  // namespace platform
