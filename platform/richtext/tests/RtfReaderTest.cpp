/*
 * Feeds RTF from fixtures, inline strings and a live pandoc run through ReadRtf, then checks the
 * resulting QTextDocument by its text and its formats. Formats are found by searching for a piece
 * of text, so a needle has to occur first at the place the check means. The table tests build a
 * fresh document for each row, so nothing carries over between rows. The last two tests look at
 * what must stay untouched: a document whose new content was refused, and the text around a
 * selection that InsertRtf replaces.
 */
#include "platform/richtext/RtfReader.h"

#include "RtfTestSupport.h"
#include "platform/core/tests/ToolFromDeps.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace platform;
using namespace rtftest;

namespace {

// A failed read is recorded with the reader's own message, but the test goes on, so the checks
// after it run against whatever doc then holds. The returned pointer is the caller's own document
// and must not be deleted.
QTextDocument* read(QTextDocument& doc, QByteArrayView rtf)
{
    QString error;
    EXPECT_TRUE(ReadRtf(rtf, &doc, &error)) << error.toStdString();
    return &doc;
}

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

TEST(RtfReader, RichEditDialectFixture)
{
    QTextDocument doc;
    read(doc, fixture("richedit-win10.rtf"));
    // U+2028 is a line break inside a paragraph, so the text on both sides of it belongs to one
    // block and one list entry.
    EXPECT_EQ(blockTexts(doc), QStringList({"Warning", u("Café crème “quoted” € under slant struck"), "marked",
                                            u("justified\ttabbed\u2028next line"), u("Привет 日本")}));

    const QTextCharFormat warning = formatOf(doc, "Warning");
    EXPECT_EQ(warning.fontWeight(), QFont::Bold);
    EXPECT_EQ(warning.foreground().color(), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(warning.fontPointSize(), 14.0);
    EXPECT_EQ(familyOf(warning), "Segoe UI");
    EXPECT_EQ(alignmentOf(doc, "Warning"), Qt::AlignHCenter);

    const QTextCharFormat cafe = formatOf(doc, u("Café"));
    EXPECT_EQ(cafe.fontWeight(), QFont::Normal);
    // NoBrush means that no colour is set at all, which is not the same as an explicit black.
    EXPECT_EQ(cafe.foreground().style(), Qt::NoBrush);
    EXPECT_DOUBLE_EQ(cafe.fontPointSize(), 10.0);
    EXPECT_TRUE(formatOf(doc, "under").fontUnderline());
    // The needle starts with the space because formatOf looks at the first character found: the
    // underline has to end before that space, while the italic checked next begins one character
    // later.
    EXPECT_FALSE(formatOf(doc, " slant").fontUnderline());
    EXPECT_TRUE(formatOf(doc, "slant").fontItalic());
    EXPECT_TRUE(formatOf(doc, "struck").fontStrikeOut());
    EXPECT_EQ(alignmentOf(doc, "marked"), Qt::AlignRight);
    EXPECT_EQ(formatOf(doc, "marked").background().color(), QColor(0, 128, 0));
    EXPECT_EQ(alignmentOf(doc, "justified"), Qt::AlignJustify);
    // Both families are checked within one paragraph, so the font has to change between the two
    // words and not just at a paragraph start.
    EXPECT_EQ(familyOf(formatOf(doc, u("Привет"))), "Arial");
    EXPECT_EQ(familyOf(formatOf(doc, u("日本"))), "MS UI Gothic");
}

// The older control: a Cyrillic document code page, \cb for the character
// background, a font name behind an ignorable alternative.
TEST(RtfReader, OlderRichEditDialectFixture)
{
    QTextDocument doc;
    read(doc, fixture("richedit-xp.rtf"));
    EXPECT_EQ(blockTexts(doc), QStringList({u("Привет plain x"), "Blue italic", u("two日 units")}));
    const QTextCharFormat cyrillic = formatOf(doc, u("Привет"));
    EXPECT_EQ(cyrillic.background().color(), QColor(255, 255, 0));
    EXPECT_EQ(familyOf(cyrillic), "Arial CYR");
    EXPECT_DOUBLE_EQ(cyrillic.fontPointSize(), 10);
    EXPECT_EQ(alignmentOf(doc, u("Привет")), Qt::AlignHCenter);
    const QTextCharFormat plain = formatOf(doc, "plain");
    // The background of the word before must end with its run and leave no brush behind, not even
    // a white one.
    EXPECT_EQ(plain.background().style(), Qt::NoBrush);
    EXPECT_EQ(familyOf(plain), "Tahoma");
    EXPECT_DOUBLE_EQ(plain.fontPointSize(), 8);
    EXPECT_FALSE(plain.fontUnderline());
    EXPECT_TRUE(formatOf(doc, "x").fontUnderline());
    EXPECT_EQ(formatOf(doc, "Blue").foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(formatOf(doc, "Blue").fontItalic());
    EXPECT_EQ(alignmentOf(doc, "Blue"), Qt::AlignRight);
    // A block with no alignment set also reports AlignLeft, so this shows that the right alignment
    // of the paragraph before did not carry over, not that left was set explicitly.
    EXPECT_EQ(alignmentOf(doc, "units"), Qt::AlignLeft);
}

TEST(RtfReader, OtherWritersFixtures)
{
    {
        QTextDocument doc;
        read(doc, fixture("libreoffice-writer.rtf"));
        // Comparing the whole list also catches stray text or extra paragraphs that the format
        // lookups below would pass over.
        EXPECT_EQ(blockTexts(doc), QStringList({u("Bold start and italic text with red and café"),
                                                "Centred big underlined", "Right struck"}));
        EXPECT_EQ(formatOf(doc, "Bold").fontWeight(), QFont::Bold);
        // The first " and" follows "Bold start", so this reads the space right after the bold run.
        EXPECT_EQ(formatOf(doc, " and").fontWeight(), QFont::Normal);
        EXPECT_TRUE(formatOf(doc, "italic").fontItalic());
        EXPECT_EQ(formatOf(doc, "red").foreground().color(), QColor(255, 0, 0));
        EXPECT_EQ(familyOf(formatOf(doc, "Bold")), "Liberation Serif");
        EXPECT_DOUBLE_EQ(formatOf(doc, "Bold").fontPointSize(), 12.0);
        EXPECT_DOUBLE_EQ(formatOf(doc, "Centred").fontPointSize(), 16.0);
        EXPECT_TRUE(formatOf(doc, "Centred").fontUnderline());
        EXPECT_EQ(alignmentOf(doc, "Centred"), Qt::AlignHCenter);
        EXPECT_EQ(alignmentOf(doc, "Right"), Qt::AlignRight);
        EXPECT_TRUE(formatOf(doc, "Right").fontStrikeOut());
        EXPECT_EQ(formatOf(doc, "Right").background().color(), QColor(0, 0, 255));
    }
    {
        QTextDocument doc;
        read(doc, fixture("textedit-cocoa.rtf"));
        EXPECT_EQ(blockTexts(doc), QStringList({"Plain bold and red", u("second line naïve"), "centred"}));
        EXPECT_EQ(formatOf(doc, "bold").fontWeight(), QFont::Bold);
        // The family is expected with its suffix still on, apart from the weight, which is checked
        // on its own above.
        EXPECT_EQ(familyOf(formatOf(doc, "bold")), "Helvetica-Bold");
        EXPECT_EQ(formatOf(doc, "red").foreground().color(), QColor(251, 2, 7));
        EXPECT_EQ(alignmentOf(doc, "centred"), Qt::AlignHCenter);
    }
    {
        QTextDocument doc;
        read(doc, fixture("word-fields-pictures.rtf"));
        EXPECT_EQ(blockTexts(doc), QStringList({"See the site now.", "Bin after", "ANSI fallback"}));
        EXPECT_EQ(formatOf(doc, "the site").foreground().color(), QColor(0, 0, 255));
        EXPECT_TRUE(formatOf(doc, "the site").fontUnderline());
        EXPECT_EQ(familyOf(formatOf(doc, "See")), "Arial");
    }
}

// pandoc writes RTF of its own design at test time: groups per run, \uN
// with a fallback for everything outside ASCII, headings as bold sizes.
TEST(RtfReader, ReadsWhatAnotherProgramWrote)
{
    const QString pandoc = QStandardPaths::findExecutable("pandoc");
    if (pandoc.isEmpty())
        QV_SKIP_UNLESS_CI("pandoc is not installed");
    QProcess p;
    // Without -s pandoc writes a bare fragment with no \rtf1 header, and ReadRtf refuses input
    // that lacks one.
    p.start(pandoc, {"-s", "-f", "markdown", "-t", "rtf"});
    ASSERT_TRUE(p.waitForStarted(30000));
    p.write(u("# Heading\n\n**Bold start** and *italic* text with ~~struck~~ and "
              "[under]{.underline} café € Привет 日本 😀\n\nSecond with `code`.\n")
                .toUtf8());
    // pandoc reads its input to the end before it converts, so without this end of file it would
    // keep waiting and the wait below would run into its limit.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray rtf = p.readAllStandardOutput();

    QTextDocument doc;
    read(doc, rtf);
    EXPECT_EQ(blockTexts(doc),
              QStringList({"Heading", u("Bold start and italic text with struck and under café € Привет 日本 😀"),
                           "Second with code."}))
        << rtf.constData();
    EXPECT_EQ(formatOf(doc, "Heading").fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(formatOf(doc, "Heading").fontPointSize(), 18);
    EXPECT_EQ(formatOf(doc, "Bold").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(doc, " and").fontWeight(), QFont::Normal);
    EXPECT_TRUE(formatOf(doc, "italic").fontItalic());
    EXPECT_TRUE(formatOf(doc, "struck").fontStrikeOut());
    EXPECT_TRUE(formatOf(doc, "under").fontUnderline());
    EXPECT_FALSE(formatOf(doc, u(" café")).fontUnderline());
    EXPECT_EQ(familyOf(formatOf(doc, "Second")), "Helvetica");
    EXPECT_EQ(familyOf(formatOf(doc, "code")), "Courier");
}

// Each row is a complete small stream that must be accepted, damaged ones included: a missing
// brace, a parameter too large for an integer or a binary count past the end must still yield the
// text read so far.
TEST(RtfReader, CodePagesAndUnicodeFallbacks)
{
    struct Case {
        const char* name;
        // Bytes and not a QString, since some rows hold a raw 8-bit character or are put together
        // at run time. Those rows use ordinary literals, because a raw string would keep \xe9 as
        // four characters.
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"document code page", R"({\rtf1\ansi\ansicpg1250 \'8a\'e8\par})", u("Šč")},
        {"font charset wins over the document's",
         R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset161 Arial;}}\f0 \'e1\'e2})", u("αβ")},
        {"font code page wins over its charset", R"({\rtf1\ansi{\fonttbl{\f0\fcharset0\cpg1251 Arial;}}\f0 \'e0})",
         u("а")},
        {"unknown code page falls back", R"({\rtf1\ansi\ansicpg99999 \'e9})", u("é")},
        {"uc1 skips one fallback", R"({\rtf1 \u8364?x})", u("€x")},
        {"uc2 skips two units", R"({\rtf1\uc2 \u8364\'80\'80x})", u("€x")},
        {"uc0 skips nothing", R"({\rtf1\uc0 \u8364 x})", u("€x")},
        {"negative code unit", R"({\rtf1 \u-3913?})", QString(QChar(char16_t(61623)))},
        {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", u("😀")},
        {"skip ends at a group", R"({\rtf1\uc3 \u8364{x}y})", u("€xy")},
        {"raw 8-bit text", "{\\rtf1\\ansi caf\xe9}", u("café")},
        {"escaped braces and backslash", R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
        {"non-breaking space and hyphen", R"({\rtf1 a\~b\_c\-d})", u("a\u00a0b\u2011cd")},
        {"hidden text", R"({\rtf1 shown{\v hidden}\v also\v0  end})", "shown end"},
        {"missing closing braces", R"({\rtf1 {\b open)", "open"},
        {"text after the document", R"({\rtf1 in}out)", "in"},
        {"huge parameters", R"({\rtf1\fs99999999999999\f-99999999999 \uc99999999999 x})", "x"},
        {"binary data", "{\\rtf1 a\\bin3 }}}b}", "ab"},
        {"binary count past the end", "{\\rtf1 a\\bin999 xyz", "a"},
        {"long control word", "{\\rtf1 \\" + QByteArray(5000, 'a') + " text}", "text"},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        read(doc, c.rtf);
        // toPlainText would turn the non-breaking space into an ordinary one and hide a wrong
        // result. toRawText keeps it, and it also shows an extra paragraph as U+2029.
        EXPECT_EQ(doc.toRawText(), c.text) << c.name;
    }
}

TEST(RtfReader, EmptyAndFinalParagraphs)
{
    struct Case {
        QByteArray rtf;
        QStringList blocks;
    };
    // \par ends a paragraph and does not open another: "Hello" with or without a final \par is one
    // block, and a second \par adds one empty block. \line stays inside its block as U+2028.
    const Case cases[] = {
        {R"({\rtf1 Hello\par})", {"Hello"}},         {R"({\rtf1 Hello})", {"Hello"}},
        {R"({\rtf1 Hello\par\par})", {"Hello", ""}}, {R"({\rtf1 \par Hello\par})", {"", "Hello"}},
        {R"({\rtf1 \pard\fs40\par})", {""}},         {R"({\rtf1 a\line b\par})", {u("a\u2028b")}},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        read(doc, c.rtf);
        EXPECT_EQ(blockTexts(doc), c.blocks) << c.rtf.constData();
    }
    // The mark of an empty paragraph carries its format for text typed later.
    QTextDocument doc;
    read(doc, R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\pard\qc\b\fs40\par})");
    // The mask drops vertical flags, so the comparison is on horizontal alignment alone.
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // \fs counts half points, so \fs40 is 20 points.
    EXPECT_DOUBLE_EQ(doc.begin().charFormat().fontPointSize(), 20.0);
    EXPECT_EQ(doc.begin().charFormat().fontWeight(), QFont::Bold);
}

TEST(RtfReader, RefusesWhatIsNotRtfOrNestsTooDeeply)
{
    QTextDocument doc;
    // The text put in beforehand shows that a refused stream leaves the document as it was, even
    // when the fault comes late, as in the deep row, whose header is good.
    doc.setPlainText("keep me");
    // With the outer group this opens kRtfMaxGroupDepth + 6 groups, clearly past the limit.
    const QByteArray deep = "{\\rtf1 " + QByteArray(kRtfMaxGroupDepth + 5, '{') + "x";
    const QByteArray bad[] = {"", "plain text", "{\\rtx1 x}", "\\rtf1 x", deep};
    for (const QByteArray& rtf : bad) {
        // Declared inside the loop so that every refusal has to set its own message and cannot
        // pass on the one before.
        QString error;
        EXPECT_FALSE(ReadRtf(rtf, &doc, &error)) << rtf.left(20).constData();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(doc.toPlainText(), "keep me");
    }
    // The outer group and kRtfMaxGroupDepth - 2 inner ones make kRtfMaxGroupDepth - 1 in total, so
    // the limit must not refuse nesting this close to it.
    const QByteArray deepButAllowed =
        "{\\rtf1 " + QByteArray(kRtfMaxGroupDepth - 2, '{') + "x" + QByteArray(kRtfMaxGroupDepth - 2, '}') + "}";
    EXPECT_TRUE(ReadRtf(deepButAllowed, &doc));
    // A successful read replaces the old content: nothing of "keep me" is left.
    EXPECT_EQ(doc.toPlainText(), "x");
}

TEST(RtfReader, InsertReplacesTheSelectionOnly)
{
    QTextDocument doc;
    doc.setPlainText("before XX after");
    QTextCursor cursor(&doc);
    // "before " is seven characters long, so the positions 7 to 9 enclose "XX". KeepAnchor makes
    // the second call extend a selection instead of just moving the cursor.
    cursor.setPosition(7);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    ASSERT_TRUE(InsertRtf(R"({\rtf1{\b bold}})", cursor));
    EXPECT_EQ(doc.toPlainText(), "before bold after");
    EXPECT_EQ(formatOf(doc, "bold").fontWeight(), QFont::Bold);
    // The bold of the inserted run must not spread to the text behind the selection.
    EXPECT_NE(formatOf(doc, "after").fontWeight(), QFont::Bold);
}
