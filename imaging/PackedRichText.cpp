/*
 * Packs a font record followed by RTF text into one compressed block, and unpacks such a block
 * into a font and text or straight into an editor. Packing writes the wide font record; reading
 * takes a wide or a narrow one, chosen by the caller, and both go through the same template. The
 * block does not carry its unpacked length, so the caller has to keep that number for reading.
 */
#include "imaging/PackedRichText.h"

#include "platform/core/Compression.h"
#include "platform/richtext/RichTextEdit.h"

#include <optional>

namespace {

using platform::LOGFONTA;
using platform::LOGFONTW;

template <typename StoredFont>
std::optional<UnpackedRichText> unpack(QByteArrayView packed, int64_t packedLength, int64_t unpackedLength)
{
    // Checked before the casts and before first(), which requires a length within the view. An
    // unpacked length equal to the font size is accepted and means empty text.
    if (packedLength < 0 || packedLength > packed.size() || unpackedLength < StoredFont::kSize)
        return std::nullopt;
    std::optional<QByteArray> inflated =
        platform::InflateBuffer(packed.first(qsizetype(packedLength)), qsizetype(unpackedLength));
    if (!inflated)
        return std::nullopt;
    const std::optional<StoredFont> stored = StoredFont::parse(*inflated);
    if (!stored)
        return std::nullopt;
    UnpackedRichText out;
    // Callers get a wide font whichever record was stored.
    if constexpr (std::is_same_v<StoredFont, LOGFONTA>)
        out.font = platform::toWide(*stored);
    else
        out.font = *stored;
    out.rtf = inflated->sliced(StoredFont::kSize);
    return out;
}

// An empty text part is what an editor without content would stream in:
// nothing at all.
bool loadInto(platform::RichTextEdit& edit, LOGFONTW& font, const std::optional<UnpackedRichText>& block)
{
    if (!block)
        return false;
    if (block->rtf.isEmpty())
        edit.clear();
    else if (!edit.setRtf(block->rtf))
        return false;
    // Assigned last, so a block that fails to unpack or load leaves the caller's font as it was.
    font = block->font;
    return true;
}

}  // namespace

// Returns the packed size; on failure it returns 0, empties packed and zeroes unpackedLength, so
// no earlier result remains in them.
int32_t PackRichText(const LOGFONTW& font, const QByteArray& rtf, QByteArray& packed, int32_t& unpackedLength)
{
    QByteArray block = font.toBytes();
    block += rtf;
    std::optional<QByteArray> deflated = platform::DeflateBuffer(block);
    // Both sizes are reported as 32-bit values, so a larger block is refused before the casts
    // could cut it short.
    if (!deflated || block.size() > INT32_MAX || deflated->size() > INT32_MAX) {
        packed.clear();
        unpackedLength = 0;
        return 0;
    }
    packed = std::move(*deflated);
    unpackedLength = int32_t(block.size());
    return int32_t(packed.size());
}

int32_t SaveRichTextPacked(const platform::RichTextEdit& edit, const LOGFONTW& font, QByteArray& packed,
                           int32_t& unpackedLength)
{
    return PackRichText(font, edit.rtf(), packed, unpackedLength);
}

// wideFont must match the stored record: it sets where the text begins, and a wrong choice would
// split the block at the wrong byte.
std::optional<UnpackedRichText> UnpackRichText(QByteArrayView packed, int64_t packedLength, int64_t unpackedLength,
                                               bool wideFont)
{
    return wideFont ? unpack<LOGFONTW>(packed, packedLength, unpackedLength)
                    : unpack<LOGFONTA>(packed, packedLength, unpackedLength);
}

bool LoadRichTextPackedW(platform::RichTextEdit& edit, LOGFONTW& font, QByteArrayView packed, int64_t packedLength,
                         int64_t unpackedLength)
{
    return loadInto(edit, font, unpack<LOGFONTW>(packed, packedLength, unpackedLength));
}

bool LoadRichTextPackedA(platform::RichTextEdit& edit, LOGFONTW& font, QByteArrayView packed, int64_t packedLength,
                         int64_t unpackedLength)
{
    return loadInto(edit, font, unpack<LOGFONTA>(packed, packedLength, unpackedLength));
}
