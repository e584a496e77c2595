/*
 * Tells image formats apart by their first bytes. SniffImageContent tries fixed signatures first
 * and then the weaker header checks for icons, WMF and PCX, which compare a few small numbers. TGA
 * and PICT are tested only when a caller asks for them through LooksLike, which sends other
 * formats back to the sniffer. The functions keep no state, and a head that is too short counts as
 * no match.
 */
#include "platform/imaging/ImageContent.h"

#include "platform/core/LittleEndian.h"

#include <QtEndian>

#include <cstring>

namespace platform {

namespace {

// The length is passed in because some signatures contain a zero byte, where strlen would stop.
// Too few bytes give false before memcmp reads them.
bool startsWith(QByteArrayView head, const char* signature, qsizetype length, qsizetype at = 0)
{
    return head.size() >= at + length && std::memcmp(head.data() + at, signature, size_t(length)) == 0;
}

// Does no length check of its own; callers compare the size first.
uint8_t byteAt(QByteArrayView head, qsizetype at)
{
    return uint8_t(head[at]);
}

// One leading byte is weak evidence, so version, encoding and bit depth must fit too. The full
// 128-byte header has to be present.
bool looksLikePcx(QByteArrayView h)
{
    if (h.size() < 128 || byteAt(h, 0) != 0x0A)
        return false;
    const uint8_t version = byteAt(h, 1);
    const uint8_t encoding = byteAt(h, 2);
    const uint8_t bits = byteAt(h, 3);
    return (version == 0 || (version >= 2 && version <= 5)) && encoding <= 1 &&
           (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

// Accepts the placeable form by its key, or else a plain header, whose own length field must be 9
// words, the 18 bytes required here.
bool looksLikeWmf(QByteArrayView h)
{
    if (startsWith(h, "\xD7\xCD\xC6\x9A", 4))
        return true;
    if (h.size() < 18)
        return false;
    const uint16_t type = readLE<uint16_t>(h.data());
    const uint16_t headerWords = readLE<uint16_t>(h.data() + 2);
    const uint16_t version = readLE<uint16_t>(h.data() + 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

// The type is 1 for icons and 2 for cursors. The size check asks for the 6-byte directory and one
// 16-byte entry, and the count must not be 0.
bool looksLikeIcon(QByteArrayView h, uint16_t type)
{
    if (h.size() < 6 + 16)
        return false;
    return readLE<uint16_t>(h.data()) == 0 && readLE<uint16_t>(h.data() + 2) == type &&
           readLE<uint16_t>(h.data() + 4) > 0;
}

// The 18-byte header: every field in its allowed range, and the colour map
// present exactly for the colour-mapped types.
bool looksLikeTga(QByteArrayView h)
{
    if (h.size() < 18)
        return false;
    const uint8_t mapType = byteAt(h, 1);
    const uint8_t imageType = byteAt(h, 2);
    const uint8_t mapEntryBits = byteAt(h, 7);
    const uint16_t width = readLE<uint16_t>(h.data() + 12);
    const uint16_t height = readLE<uint16_t>(h.data() + 14);
    const uint8_t depth = byteAt(h, 16);
    const uint8_t descriptor = byteAt(h, 17);
    const bool mapped = imageType == 1 || imageType == 9;
    const bool knownType = mapped || imageType == 2 || imageType == 3 || imageType == 10 || imageType == 11;
    // A map flag that disagrees with the image type is rejected: type 1 needs map type 1, type 2
    // needs 0.
    if (!knownType || mapType > 1 || mapped != (mapType == 1) || width == 0 || height == 0)
        return false;
    if (mapType == 1 && mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32)
        return false;
    if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32)
        return false;
    return (descriptor & 0xC0) == 0;
}

// PICT: a 512-byte preamble the format ignores, the picture size, a frame
// whose corners are in order, and the version opcode (1, or 2 with 0xFF).
bool looksLikePict(QByteArrayView h)
{
    // The frame follows the preamble and the 2-byte picture size, at 514, so at least 524 bytes
    // are needed.
    constexpr qsizetype kFrameAt = 512 + 2;
    if (h.size() < kFrameAt + 8 + 2)
        return false;
    const auto top = qFromBigEndian<int16_t>(h.data() + kFrameAt);
    const auto left = qFromBigEndian<int16_t>(h.data() + kFrameAt + 2);
    const auto bottom = qFromBigEndian<int16_t>(h.data() + kFrameAt + 4);
    const auto right = qFromBigEndian<int16_t>(h.data() + kFrameAt + 6);
    if (bottom <= top || right <= left)
        return false;
    // Zeros are skipped because version 2 stores its opcode as a word: 00 11 02 FF, against 11 01
    // in version 1. The loop may run to the end of the head, hence the length check after it.
    qsizetype at = kFrameAt + 8;
    while (at < h.size() && byteAt(h, at) == 0)
        ++at;
    if (at + 2 > h.size() || byteAt(h, at) != 0x11)
        return false;
    const uint8_t version = byteAt(h, at + 1);
    if (version == 1)
        return true;
    return version == 2 && at + 3 <= h.size() && byteAt(h, at + 2) == 0xFF;
}

}  // namespace

ImageContent SniffImageContent(QByteArrayView h)
{
    // Two letters alone could begin a text, so the 14-byte file header and the 4-byte header size
    // must also be there.
    if (startsWith(h, "BM", 2) && h.size() >= 18)
        return ImageContent::Bmp;
    if (startsWith(h, "\x89PNG\r\n\x1A\n", 8))
        return ImageContent::Png;
    if (startsWith(h, "\xFF\xD8\xFF", 3))
        return ImageContent::Jpeg;
    if (startsWith(h, "GIF87a", 6) || startsWith(h, "GIF89a", 6))
        return ImageContent::Gif;
    if (startsWith(h, "%!PS-Adobe-", 11) || startsWith(h, "\xC5\xD0\xD3\xC6", 4))
        return ImageContent::Eps;
    if (startsWith(h, "II*\0", 4) || startsWith(h, "MM\0*", 4))
        return ImageContent::Tiff;
    if (startsWith(h, "8BPS", 4))
        return ImageContent::Psd;
    if (startsWith(h, "\x59\xA6\x6A\x95", 4))
        return ImageContent::Ras;
    if (startsWith(h, "\xFFWPC", 4))
        return ImageContent::Wpg;
    // Needs at least 2052 bytes; a shorter head falls through to the checks below.
    if (startsWith(h, "PCD_", 4, 2048))
        return ImageContent::Pcd;
    if (looksLikeIcon(h, 1))
        return ImageContent::Ico;
    if (looksLikeIcon(h, 2))
        return ImageContent::Cur;
    if (looksLikeWmf(h))
        return ImageContent::Wmf;
    if (looksLikePcx(h))
        return ImageContent::Pcx;
    return ImageContent::Unknown;
}

bool LooksLike(ImageContent content, QByteArrayView head)
{
    switch (content) {
    case ImageContent::Tga:
        return looksLikeTga(head);
    case ImageContent::Pict:
        return looksLikePict(head);
    // Without this case Unknown would match whatever the sniffer fails to recognise.
    case ImageContent::Unknown:
        return false;
    default:
        return SniffImageContent(head) == content;
    }
}

const char* MagickFormatName(ImageContent content)
{
    switch (content) {
    case ImageContent::Gif:
        return "GIF";
    case ImageContent::Pcd:
        return "PCD";
    case ImageContent::Pcx:
        return "PCX";
    case ImageContent::Psd:
        return "PSD";
    case ImageContent::Ras:
        return "SUN";
    case ImageContent::Tiff:
        return "TIFF";
    case ImageContent::Wmf:
        return "WMF";
    case ImageContent::Wpg:
        return "WPG";
    case ImageContent::Cur:
        return "CUR";
    case ImageContent::Ico:
        return "ICO";
    case ImageContent::Tga:
        return "TGA";
    case ImageContent::Pict:
        return "PICT";
    // Unknown, BMP, EPS, JPEG and PNG end here.
    default:
        return nullptr;
    }
}

}  // namespace platform
