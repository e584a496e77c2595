#include "platform/richtext/RtfCodePage.h"

#include "platform/core/Windows1252.h"

#include <QStringDecoder>

#include <map>

namespace platform {

int codePageForRtfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;  // ANSI
    case 2:
        return 1252;  // symbol fonts keep their byte values
    case 77:
        return 10000;  // Mac Roman
    case 128:
        return 932;  // Shift-JIS
    case 129:
        return 949;  // Hangul
    case 130:
        return 1361;  // Johab
    case 134:
        return 936;  // GB2312
    case 136:
        return 950;  // Big5
    case 161:
        return 1253;  // Greek
    case 162:
        return 1254;  // Turkish
    case 163:
        return 1258;  // Vietnamese
    case 177:
        return 1255;  // Hebrew
    case 178:
        return 1256;  // Arabic
    case 186:
        return 1257;  // Baltic
    case 204:
        return 1251;  // Cyrillic
    case 222:
        return 874;  // Thai
    case 238:
        return 1250;  // Eastern European
    case 254:
        return 437;  // PC 437
    case 255:
        return 850;  // OEM
    default:
        return 0;  // DEFAULT_CHARSET and unknown sets
    }
}

namespace {

QByteArray decoderName(int codePage)
{
    switch (codePage) {
    case 10000:
        return "macintosh";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 1361:
        return "johab";
    case 437:
    case 850:
    case 866:
        return "IBM" + QByteArray::number(codePage);
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

}  // namespace

QString decodeCodePage(int codePage, QByteArrayView bytes)
{
    if (codePage <= 0 || codePage == 1252)
        return fromWindows1252(bytes);
    // Decoders are costly to make; the reader asks for few distinct pages.
    thread_local std::map<int, QStringDecoder> decoders;
    auto it = decoders.find(codePage);
    if (it == decoders.end())
        it =
            decoders
                .emplace(codePage, QStringDecoder(decoderName(codePage).constData(), QStringConverter::Flag::Stateless))
                .first;
    if (!it->second.isValid())
        return fromWindows1252(bytes);
    return it->second.decode(bytes);
}

}  // namespace platform
