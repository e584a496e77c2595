/*
 * Checks that a font description and an editor's RTF survive being packed into one compressed
 * block, and that faulty blocks are refused. Expected bytes are written by hand, so the saved
 * layout is compared with fixed data and not just with what the loader accepts. An unpacked block
 * is a font record of 92 bytes (wide face name) or 60 bytes (narrow face name), followed directly
 * by the RTF. The stated packed and unpacked lengths travel beside the block and have to agree
 * with it.
 */
#include "imaging/PackedRichText.h"

#include "platform/core/Compression.h"
#include "platform/richtext/RichTextEdit.h"

#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Bold italic Arial, 16 pixels high, written out by hand field by field.
QByteArray goldenMetrics()
{
    // The five 32-bit fields are little-endian and eight single bytes follow, 28 bytes in all. For
    // example 900 is 0x0384 and is stored as 84 03 00 00.
    return QByteArray::fromHex(
        "f0ffffff"    // lfHeight -16
        "00000000"    // lfWidth
        "84030000"    // lfEscapement 900
        "00000000"    // lfOrientation
        "bc020000"    // lfWeight 700
        "01000000"    // italic, underline, strike-out, charset
        "03020122");  // precisions, quality, pitch and family
}

QByteArray goldenWide(const char* utf16leFaceHex)
{
    // The face name fills 32 UTF-16 units, zero padded, which brings the record to 28 + 64 = 92
    // bytes. Spaces in the hex text are skipped by fromHex.
    QByteArray face = QByteArray::fromHex(utf16leFaceHex);
    face.resize(64, '\0');
    return goldenMetrics() + face;
}

QByteArray goldenNarrow(const char* faceHex)
{
    // One byte per character here, so the record is 28 + 32 = 60 bytes.
    QByteArray face = QByteArray::fromHex(faceHex);
    face.resize(32, '\0');
    return goldenMetrics() + face;
}

LOGFONTW sampleFont(const QString& face)
{
    // The fields left unset must default to zero, because the saved form of this font is compared
    // with goldenWide.
    LOGFONTW f;
    f.lfHeight = -16;
    f.lfEscapement = 900;
    f.lfWeight = FW_BOLD;
    f.lfItalic = 1;
    f.lfOutPrecision = 3;
    f.lfClipPrecision = 2;
    f.lfQuality = 1;
    f.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    f.setFaceName(face);
    return f;
}

constexpr char kRtf[] = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\pard\qc\b\f0\fs30 Title\b0\par body\par})";

struct Packed {
    QByteArray bytes;
    int32_t unpacked = 0;
};

Packed pack(const QByteArray& inflated)
{
    // The length is taken before compression, since the loaders want the inflated size.
    return {DeflateBuffer(inflated).value(), int32_t(inflated.size())};
}

}  // namespace

TEST(PackedRichText, SavesTheWideFontBlockFollowedByTheEditorsRtf)
{
    RichTextEdit edit;
    ASSERT_TRUE(edit.setRtf(kRtf));
    QByteArray packed;
    int32_t unpacked = 0;
    const int32_t length = SaveRichTextPacked(edit, sampleFont("Arial"), packed, unpacked);
    ASSERT_GT(length, 0);
    EXPECT_EQ(length, packed.size());
    EXPECT_EQ(uint8_t(packed[0]), 0x78) << "one zlib stream";

    const QByteArray inflated = InflateBuffer(packed, unpacked).value();
    // The block is split at 92: the font record must match byte for byte, and the rest must be the
    // editor's own RTF with nothing between them.
    EXPECT_EQ(inflated.first(92), goldenWide("4100720069006100 6c00"));
    EXPECT_EQ(inflated.sliced(92), edit.rtf());

    RichTextEdit back;
    LOGFONTW font;
    ASSERT_TRUE(LoadRichTextPackedW(back, font, packed, length, unpacked));
    EXPECT_EQ(font, sampleFont("Arial"));
    EXPECT_EQ(back.rtf(), edit.rtf());
    EXPECT_EQ(back.toPlainText(), "Title\nbody");
}

TEST(PackedRichText, EmptyEditorRoundTrips)
{
    RichTextEdit empty;
    QByteArray packed;
    int32_t unpacked = 0;
    const int32_t length = SaveRichTextPacked(empty, sampleFont("Arial"), packed, unpacked);
    EXPECT_EQ(unpacked, 92 + empty.rtf().size());

    RichTextEdit back;
    // The old text makes the later check meaningful: an editor that was empty from the start would
    // pass even if loading did nothing.
    back.setPlainText("old text");
    LOGFONTW font;
    ASSERT_TRUE(LoadRichTextPackedW(back, font, packed, length, unpacked));
    EXPECT_EQ(font, sampleFont("Arial"));
    EXPECT_EQ(back.toPlainText(), "");

    // A block with no text part at all empties the editor too.
    const Packed bare = pack(goldenWide("41004200"));
    back.setPlainText("old text");
    ASSERT_TRUE(LoadRichTextPackedW(back, font, bare.bytes, bare.bytes.size(), bare.unpacked));
    EXPECT_EQ(back.toPlainText(), "");
    EXPECT_EQ(font.faceName(), "AB");
}

TEST(PackedRichText, NarrowBlocksGiveTheWideFontAndTheSameText)
{
    RichTextEdit wideEdit;
    LOGFONTW wideFont;
    // Both blocks carry the same metrics, face and RTF, so differences after loading could come
    // only from the narrow font conversion.
    const Packed wide = pack(goldenWide("4100720069006100 6c00") + kRtf);
    ASSERT_TRUE(LoadRichTextPackedW(wideEdit, wideFont, wide.bytes, wide.bytes.size(), wide.unpacked));

    RichTextEdit narrowEdit;
    LOGFONTW narrowFont;
    const Packed narrow = pack(goldenNarrow("417269616c") + kRtf);
    ASSERT_TRUE(LoadRichTextPackedA(narrowEdit, narrowFont, narrow.bytes, narrow.bytes.size(), narrow.unpacked));
    EXPECT_EQ(narrowFont, wideFont);
    EXPECT_EQ(narrowFont.toBytes(), goldenWide("4100720069006100 6c00"));
    EXPECT_EQ(narrowEdit.rtf(), wideEdit.rtf());

    // "Café" in Windows-1252 becomes U+00E9 in the wide face name.
    const Packed accented = pack(goldenNarrow("436166e9") + kRtf);
    ASSERT_TRUE(LoadRichTextPackedA(narrowEdit, narrowFont, accented.bytes, accented.bytes.size(), accented.unpacked));
    EXPECT_EQ(narrowFont.faceName(), QString::fromUtf8("Café"));
    EXPECT_EQ(narrowFont.toBytes(), goldenWide("43006100 6600e900"));
}

TEST(PackedRichText, RefusesBlocksThatDoNotHoldWhatTheirLengthsSay)
{
    const QByteArray inflatedW = goldenWide("41004200") + kRtf;
    const Packed good = pack(inflatedW);
    QByteArray damaged = good.bytes;
    // Flipping bits in the middle keeps the length right, so the refusal has to come from the
    // stream's content.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5A);
    const Packed notRtf = pack(goldenWide("41004200") + "plain words");
    // One byte short of the 92 and 60 byte records. These streams are intact and their lengths
    // true, so the size of the font record is the sole reason to refuse.
    const Packed shortFont = pack(goldenWide("41004200").first(91));
    const Packed shortNarrow = pack(goldenNarrow("41").first(59));

    struct Case {
        const char* name;
        QByteArray bytes;
        int64_t packedLength;
        int64_t unpackedLength;
        bool narrow = false;
    };
    // A zlib stream ends in a 4-byte checksum, so n - 5 cuts that off together with the last byte
    // of compressed data.
    const qsizetype n = good.bytes.size();
    const Case cases[] = {
        {"negative packed length", good.bytes, -1, good.unpacked},
        {"packed length beyond the bytes", good.bytes, n + 1, good.unpacked},
        {"stream cut short", good.bytes, n - 5, good.unpacked},
        {"inflates to more than stated", good.bytes, n, good.unpacked - 1},
        {"inflates to less than stated", good.bytes, n, good.unpacked + 1},
        {"stated length far beyond any inflation", good.bytes, n, int64_t(1) << 40},
        {"negative unpacked length", good.bytes, n, -92},
        {"shorter than the wide font", shortFont.bytes, shortFont.bytes.size(), 91},
        {"shorter than the narrow font", shortNarrow.bytes, shortNarrow.bytes.size(), 59, true},
        {"damaged stream", damaged, n, good.unpacked},
        {"text is not RTF", notRtf.bytes, notRtf.bytes.size(), notRtf.unpacked},
    };
    for (const Case& c : cases) {
        RichTextEdit edit;
        edit.setPlainText("kept");
        // Recognisable starting values show that a refused load leaves both outputs alone. In the
        // case with plain words the font record is valid, so the font may not be handed over
        // before the text is accepted.
        LOGFONTW font = sampleFont("Kept");
        const bool loaded = c.narrow ? LoadRichTextPackedA(edit, font, c.bytes, c.packedLength, c.unpackedLength)
                                     : LoadRichTextPackedW(edit, font, c.bytes, c.packedLength, c.unpackedLength);
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_EQ(edit.toPlainText(), "kept") << c.name;
        EXPECT_EQ(font, sampleFont("Kept")) << c.name;
    }

    // Bytes after the stated packed length are not the block's.
    RichTextEdit edit;
    // The array is longer than n here, and loading still succeeds because the stated length
    // decides where the block ends.
    LOGFONTW font;
    EXPECT_TRUE(LoadRichTextPackedW(edit, font, good.bytes + "trailing", n, good.unpacked));
    EXPECT_EQ(edit.toPlainText(), "Title\nbody");
}
