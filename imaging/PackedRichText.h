#pragma once

#include "platform/core/LogFont.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace platform {
class RichTextEdit;
}

// A callout's text travels in documents as one zlib stream of its base font
// (a LOGFONT, little-endian) immediately followed by the editor's RTF.
// Documents of version 7 and later hold the 92-byte wide font, older ones
// the 60-byte narrow form; the RTF is the same in both.

// Packs `font` in its wide form and RTF. Answers the deflated length, which
// is the size of `packed`, and sets `unpackedLength`; 0 with `packed` empty
// when deflating fails.
int32_t PackRichText(const platform::LOGFONTW& font, const QByteArray& rtf, QByteArray& packed,
                     int32_t& unpackedLength);

// Packs `font` in its wide form and the editor's content. Answers the
// deflated length, which is the size of `packed`, and sets `unpackedLength`;
// 0 with `packed` empty when deflating fails.
int32_t SaveRichTextPacked(const platform::RichTextEdit& edit, const platform::LOGFONTW& font, QByteArray& packed,
                           int32_t& unpackedLength);

// Loads a packed block into the editor and hands its font back in the wide
// form (a narrow face name converted from Windows-1252). The lengths come
// from the document: a block is refused, answering false and changing
// neither the editor nor `font`, when `packedLength` is negative or exceeds
// the bytes given, when the stream does not inflate to exactly
// `unpackedLength` bytes, when that is shorter than the font block, or when
// the text after the font block is not RTF.
// A packed block taken apart without an editor: the font in its wide form
// and the RTF as stored. Refused (nullopt) for the same length and font
// block faults as below; the RTF itself is not examined.
struct UnpackedRichText {
    platform::LOGFONTW font;
    QByteArray rtf;
};
std::optional<UnpackedRichText> UnpackRichText(QByteArrayView packed, int64_t packedLength, int64_t unpackedLength,
                                               bool wideFont);

bool LoadRichTextPackedW(platform::RichTextEdit& edit, platform::LOGFONTW& font, QByteArrayView packed,
                         int64_t packedLength, int64_t unpackedLength);
bool LoadRichTextPackedA(platform::RichTextEdit& edit, platform::LOGFONTW& font, QByteArrayView packed,
                         int64_t packedLength, int64_t unpackedLength);
