/*
 * Writes a sample document with WriteRtf and checks that its text and formats survive being read
 * back, once by ReadRtf and once by unrtf, whose HTML is loaded through Qt. Documents are compared
 * character by character after resolve has turned each format into plain values, so a property
 * left to the default font equals the same value written out. A separate test covers a document
 * with no text, where the format can sit only on the paragraph itself.
 */
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include "RtfTestSupport.h"
#include "platform/core/tests/ToolFromDeps.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace platform;
using namespace rtftest;

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Weight, slant, underline, strike and size are always set, so they appear as explicit properties
// even when off. Colours and family are set only when given.
QTextCharFormat fmt(bool bold, bool italic, bool underline, bool strike, double points, QColor fg = {}, QColor bg = {},
                    const QString& family = {})
{
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    f.setFontStrikeOut(strike);
    f.setFontPointSize(points);
    if (fg.isValid())
        f.setForeground(fg);
    if (bg.isValid())
        f.setBackground(bg);
    if (!family.isEmpty())
        f.setFontFamilies({family});
    return f;
}

// A document with every property the callouts keep.
void buildSample(QTextDocument& doc)
{
    doc.setDefaultFont(QFont("Liberation Sans", 11));
    QTextCursor c(&doc);
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    // A new document already has one empty block, so its format is changed here. The later
    // paragraphs are added with insertBlock.
    c.setBlockFormat(centre);
    c.insertText("Bold", fmt(true, false, false, false, 14, QColor(200, 0, 0)));
    c.insertText(" italic", fmt(false, true, false, false, 14));
    // RTF stores sizes in half points, so 9.5 is the whole number 19 and loses nothing.
    c.insertText(" under", fmt(false, false, true, false, 9.5, {}, QColor(255, 255, 0)));
    c.insertText(" struck", fmt(false, false, false, true, 20, QColor(0, 0, 255)));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right);
    // Braces and the backslash are RTF syntax and need escaping. The other characters go beyond
    // any single 8-bit code page, and the emoji takes two UTF-16 units.
    c.insertText(u("Café € Привет 日本 😀 {braces} back\\slash"),
                 fmt(false, false, false, false, 12, {}, {}, "DejaVu Serif"));
    QTextBlockFormat justify;
    justify.setAlignment(Qt::AlignJustify);
    c.insertBlock(justify);
    c.insertText(u("tab\there\u2028new line"), fmt(true, true, true, true, 8));
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    // The last paragraph stays empty. Its 30 points exist only as the block's character format,
    // which expectSameContent compares in a branch of its own.
    c.insertBlock(left, fmt(false, false, false, false, 30));
}

// The defaulted comparison tests points for exact equality, which works because the sample uses
// just whole and half sizes.
struct Resolved {
    bool bold, italic, underline, strike;
    double points;
    // Zero stands for no brush. It cannot be mistaken for black, since opaque black is 0xff000000.
    QRgb fg, bg;
    QString family;
    friend bool operator==(const Resolved&, const Resolved&) = default;
};

// Takes the size and the first family from the document's default font where the format has none
// of its own, so each format must be resolved against the document it comes from.
Resolved resolve(const QTextDocument& doc, const QTextCharFormat& f)
{
    const QFont def = doc.defaultFont();
    const QStringList families = f.fontFamilies().toStringList();
    return {f.fontWeight() >= QFont::Bold,
            f.fontItalic(),
            f.fontUnderline(),
            f.fontStrikeOut(),
            f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : def.pointSizeF(),
            f.foreground().style() == Qt::NoBrush ? 0 : f.foreground().color().rgba(),
            f.background().style() == Qt::NoBrush ? 0 : f.background().color().rgba(),
            families.isEmpty() ? def.family() : families.first()};
}

void expectSameContent(const QTextDocument& a, const QTextDocument& b)
{
    // The loop advances bb without testing it, so it relies on both documents having the same
    // blocks with the same text. A failure here leaves this function but not the calling test.
    ASSERT_EQ(blockTexts(a), blockTexts(b));
    QTextBlock ba = a.begin(), bb = b.begin();
    for (; ba.isValid(); ba = ba.next(), bb = bb.next()) {
        EXPECT_EQ(ba.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  bb.blockFormat().alignment() & Qt::AlignHorizontal_Mask)
            << ba.text().toStdString();
        // length() counts the paragraph separator as well, so a block holding "Bold" has length 5
        // and the loop runs over 0 to 3.
        for (int i = 0; i < ba.length() - 1; ++i) {
            // QTextCursor takes a non-const document, but these cursors just read.
            QTextCursor ca(const_cast<QTextDocument*>(&a)), cb(const_cast<QTextDocument*>(&b));
            // charFormat() describes the character before the cursor, so character i is read from
            // one position behind it.
            ca.setPosition(ba.position() + i + 1);
            cb.setPosition(bb.position() + i + 1);
            EXPECT_TRUE(resolve(a, ca.charFormat()) == resolve(b, cb.charFormat()))
                << "block '" << ba.text().toStdString() << "' char " << i;
        }
        // A length of 1 is the separator alone. The loop above did nothing for such a block, and
        // its format is kept on the block.
        if (ba.length() == 1) {
            EXPECT_TRUE(resolve(a, ba.charFormat()) == resolve(b, bb.charFormat()));
        }
    }
}

}  // namespace

TEST(RtfRoundTrip, KeepsTextEffectsColoursSizesAndAlignment)
{
    QTextDocument original;
    buildSample(original);
    const QByteArray rtf = WriteRtf(original);
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    EXPECT_TRUE(rtf.endsWith("\\par\r\n}\r\n"));
    for (const char c : rtf)
        ASSERT_LT(uint8_t(c), 0x80) << "the stream is 7-bit";

    QTextDocument back;
    // resolve falls back on each document's own default font, so the two must agree or unset sizes
    // and families would differ.
    back.setDefaultFont(original.defaultFont());
    QString error;
    ASSERT_TRUE(ReadRtf(rtf, &back, &error)) << error.toStdString();
    expectSameContent(original, back);
    // Stricter than the comparison above, which would miss a difference in the font table, the
    // colour table or the order of control words.
    EXPECT_EQ(WriteRtf(back), rtf) << "a second round gives the same bytes";
}

TEST(RtfRoundTrip, EmptyDocumentKeepsItsFormat)
{
    QTextDocument original;
    original.setDefaultFont(QFont("Liberation Sans", 11));
    QTextCursor c(&original);
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centre);
    // There is no character to carry the format, so it is set on the paragraph.
    c.setBlockCharFormat(fmt(true, false, false, false, 18, QColor(1, 2, 3)));
    const QByteArray rtf = WriteRtf(original);
    EXPECT_TRUE(rtf.contains("\\pard\\qc"));
    // 18 points are 36 half points.
    EXPECT_TRUE(rtf.contains("\\fs36"));

    // The default font is left alone here, so the 18 points and the bold weight must come from the
    // stream.
    QTextDocument back;
    ASSERT_TRUE(ReadRtf(rtf, &back));
    EXPECT_EQ(back.toPlainText(), "");
    // The \par at the end of the stream must not leave a second, empty block.
    EXPECT_EQ(back.blockCount(), 1);
    EXPECT_DOUBLE_EQ(back.begin().charFormat().fontPointSize(), 18);
    EXPECT_EQ(back.begin().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(back.begin().charFormat().foreground().color(), QColor(1, 2, 3));
}

// unrtf is an RTF reader of its own; what it makes of our output, read back
// through its HTML, must show the same text and formats.
TEST(RtfRoundTrip, AnIndependentReaderUnderstandsOurOutput)
{
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty())
        QV_SKIP_UNLESS_CI("unrtf is not installed");
    QTextDocument original;
    buildSample(original);
    QTemporaryDir dir;
    const QString path = dir.filePath("ours.rtf");
    {
        // The inner scope closes the file, which flushes it to disk before unrtf opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(WriteRtf(original));
    }
    QProcess p;
    p.start(unrtf, {"--html", path});
    // This also fails if unrtf could not be started.
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());

    QTextDocument theirs;
    theirs.setHtml(html);
    const QString text = theirs.toPlainText();
    // The checks look for pieces of text because the way through HTML need not keep the same
    // paragraphs.
    EXPECT_TRUE(text.contains("Bold italic under struck")) << text.toStdString();
    EXPECT_TRUE(text.contains(u("Café € Привет 日本 😀 {braces} back\\slash"))) << text.toStdString();
    // HTML treats a tab as ordinary white space, so it may come back as something else.
    EXPECT_TRUE(text.contains(QRegularExpression("tab\\s+here"))) << text.toStdString();
    EXPECT_TRUE(text.contains("new line"));

    EXPECT_EQ(formatOf(theirs, "Bold").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(theirs, "Bold").foreground().color(), QColor(200, 0, 0));
    EXPECT_TRUE(formatOf(theirs, "italic").fontItalic());
    EXPECT_TRUE(formatOf(theirs, "under").fontUnderline());
    EXPECT_TRUE(formatOf(theirs, "struck").fontStrikeOut());
    EXPECT_EQ(formatOf(theirs, "struck").foreground().color(), QColor(0, 0, 255));
    EXPECT_DOUBLE_EQ(formatOf(theirs, "struck").fontPointSize(), 20);
    EXPECT_EQ(familyOf(formatOf(theirs, u("Café"))), "DejaVu Serif");
    EXPECT_EQ(alignmentOf(theirs, "Bold"), Qt::AlignHCenter);
    EXPECT_EQ(alignmentOf(theirs, u("Café")), Qt::AlignRight);
}
