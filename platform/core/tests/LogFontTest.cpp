/*
 * Checks the wide and narrow font records against hand-written bytes, the conversion between them,
 * and the mapping to and from QFont. Both forms share 28 bytes of metrics and differ in the
 * 32-unit face name that follows. One sample set of metrics therefore serves both layouts and the
 * QFont test.
 */
#include "platform/core/LogFont.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace platform;

namespace {

LogFontMetrics sampleMetrics()
{
    LogFontMetrics m;
    m.lfHeight = -18;
    m.lfEscapement = 900;
    m.lfOrientation = 900;
    m.lfWeight = FW_BOLD;
    m.lfItalic = 1;
    m.lfStrikeOut = 1;
    m.lfOutPrecision = 3;
    m.lfClipPrecision = 2;
    m.lfQuality = ANTIALIASED_QUALITY;
    m.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    return m;
}

// The sample metrics as stored, little-endian: -18 is eeffffff, 900 is 84030000 and the bold
// weight 700 is bc020000. The last eight bytes are the one-byte fields from italic to pitch and
// family.
const QByteArray kMetricBytes = QByteArray::fromHex(
    "eeffffff"
    "00000000"
    "84030000"
    "84030000"
    "bc020000"
    "0100010003020422");

}  // namespace

TEST(LogFont, WideFormIsNinetyTwoBytesWithUtf16Face)
{
    LOGFONTW lf;
    // Assigning through the base class replaces the metrics alone and leaves the face name as it
    // is.
    static_cast<LogFontMetrics&>(lf) = sampleMetrics();
    lf.setFaceName(u"Arial");

    // 28 bytes of metrics, 10 for five UTF-16 units and 54 zeros make 92.
    const QByteArray expected = kMetricBytes + QByteArray::fromHex("41007200690061006c00") + QByteArray(54, '\0');
    ASSERT_EQ(expected.size(), 92);
    EXPECT_EQ(lf.toBytes().toHex(), expected.toHex());

    // Bytes behind the record are ignored, whereas a record one byte short is refused.
    const auto parsed = LOGFONTW::parse(expected + "trailing");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, lf);
    EXPECT_EQ(parsed->faceName(), "Arial");
    EXPECT_FALSE(LOGFONTW::parse(expected.left(91)));
}

TEST(LogFont, NarrowFormIsSixtyBytesWithCp1252Face)
{
    LOGFONTA lf;
    static_cast<LogFontMetrics&>(lf) = sampleMetrics();
    lf.setFaceName(u"Arial");

    // 28 + 5 + 27 = 60; the face takes one byte per character here.
    const QByteArray expected = kMetricBytes + QByteArray("Arial") + QByteArray(27, '\0');
    ASSERT_EQ(expected.size(), 60);
    EXPECT_EQ(lf.toBytes().toHex(), expected.toHex());

    const auto parsed = LOGFONTA::parse(expected);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, lf);
    EXPECT_FALSE(LOGFONTA::parse(expected.left(59)));
}

TEST(LogFont, NarrowToWideConvertsTheFaceFromCp1252)
{
    // "Caf\xE9 \x80" in the 8-bit form: e-acute and the euro sign.
    QByteArray narrowBytes = kMetricBytes + QByteArray("Caf\xE9 \x80") + QByteArray(26, '\0');
    const auto narrow = LOGFONTA::parse(narrowBytes);
    ASSERT_TRUE(narrow);

    const LOGFONTW wide = toWide(*narrow);
    // 0xE9 keeps its value, while 0x80 becomes U+20AC.
    EXPECT_EQ(wide.faceName(), QString::fromUtf16(u"Caf\u00E9 \u20AC"));
    const QByteArray wideBytes = wide.toBytes();
    EXPECT_EQ(wideBytes.left(28), narrowBytes.left(28)) << "metrics copied unchanged";
    // Six characters and the terminator take 7 * 2 = 14 bytes, starting right after the metrics.
    EXPECT_EQ(wideBytes.mid(28, 14).toHex(), QByteArray("430061006600e9002000ac20"
                                                        "0000"));
    EXPECT_EQ(wideBytes.mid(42), QByteArray(50, '\0')) << "face zero-filled";

    EXPECT_EQ(toNarrow(wide), *narrow);
}

TEST(LogFont, FaceNamesKeepThirtyOneUnitsAndATerminator)
{
    const QString longName(40, QChar('x'));
    LOGFONTW wide;
    wide.setFaceName(longName);
    EXPECT_EQ(wide.faceName(), longName.left(31));
    // Index 31 is the last of the 32 units and stays zero, so a 40-character name keeps 31.
    EXPECT_EQ(wide.lfFaceName[31], 0);

    // A surrogate pair straddling the limit is dropped whole.
    const QString astral = QString(30, QChar('y')) + QString::fromUtf16(u"\U0001F600");
    // 30 letters and a two-unit character make 32 units. Cutting at 31 would leave half the pair,
    // so only the 30 letters remain.
    wide.setFaceName(astral);
    EXPECT_EQ(wide.faceName(), astral.left(30));

    LOGFONTA narrow;
    narrow.setFaceName(longName);
    EXPECT_EQ(narrow.faceName(), longName.left(31));
    // U+4E2D has no Windows-1252 code and turns into '?'.
    narrow.setFaceName(u"A\u4E2D");
    EXPECT_EQ(narrow.faceName(), "A?");

    // A damaged record without a terminator reads all 32 units, no further.
    QByteArray bytes = wide.toBytes();
    // Steps over the low byte of each of the 32 units, bytes 28 to 90. The high bytes are already
    // zero, so each unit, the terminator included, becomes 'z'.
    for (qsizetype i = 28; i < 92; i += 2)
        bytes[i] = 'z';
    EXPECT_EQ(LOGFONTW::parse(bytes)->faceName(), QString(32, QChar('z')));
}

TEST(LogFont, MapsToQFontAtNinetySixDpi)
{
    LOGFONTW lf;
    static_cast<LogFontMetrics&>(lf) = sampleMetrics();
    lf.lfUnderline = 1;
    lf.setFaceName(u"DejaVu Sans");

    const QFont font = toQFont(lf);
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.pixelSize(), 18) << "negative height is the character height";
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());

    LOGFONTW plain;
    plain.setFaceName(u"DejaVu Sans");
    plain.lfHeight = -12;
    EXPECT_EQ(toQFont(plain).weight(), QFont::Normal) << "weight 0 draws normal";

    // A positive height is the cell height: the face's ascent plus descent.
    plain.lfHeight = 40;
    const QFont cell = toQFont(plain);
    EXPECT_LT(cell.pixelSize(), 40);
    // Pixel sizes are whole numbers, so the font's height can only come near 40.
    EXPECT_NEAR(QFontMetricsF(cell).height(), 40.0, 1.5);

    // INT32_MIN has no positive counterpart in 32 bits, so simply negating it would overflow.
    plain.lfHeight = INT32_MIN;
    EXPECT_EQ(toQFont(plain).pixelSize(), 16384) << "damaged heights are capped";

    const LOGFONTW back = logFontFromQFont(font);
    EXPECT_EQ(back.lfHeight, -18);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_EQ(back.faceName(), "DejaVu Sans");

    QFont points("DejaVu Sans");
    points.setPointSize(12);
    // A point is 1/72 inch: 12 * 96 / 72 = 16, negative because it is a character height.
    EXPECT_EQ(logFontFromQFont(points).lfHeight, -16) << "12 pt at 96 dpi";
}
