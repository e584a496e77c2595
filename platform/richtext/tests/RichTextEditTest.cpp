/*
 * Exercises the RichTextEdit widget through its public calls: RTF in and out, character and
 * paragraph formats, line layout, the clipboard and rendering. Formats are looked up by the text
 * they cover, and drawing into an image is judged by which pixels are no longer transparent. The
 * tests share no state but the system clipboard, and creating the widgets needs a QApplication
 * that already exists.
 */
#include "platform/richtext/RichTextEdit.h"

#include "RtfTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <gtest/gtest.h>

using namespace platform;
using namespace rtftest;

namespace {

// Sets no other property, so a test can see that merging it leaves the weight alone.
QTextCharFormat sizeOnly(double points)
{
    QTextCharFormat f;
    f.setFontPointSize(points);
    return f;
}

QTextCharFormat boldOnly()
{
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    return f;
}

// The anchor stays at from and the cursor ends at to, so from > to gives a backward selection and
// equal values just place the cursor.
void select(RichTextEdit& edit, int from, int to)
{
    QTextCursor c = edit.textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    edit.setTextCursor(c);
}

}  // namespace

// Loads text, writes it, loads the result and expects the second output to equal the first.
TEST(RichTextEdit, StreamsRtfInAndOut)
{
    RichTextEdit edit;
    ASSERT_TRUE(edit.setRtf(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard\qc\b\f0\fs30 Title\b0\par body\par})"));
    EXPECT_EQ(blockTexts(*edit.document()), QStringList({"Title", "body"}));
    EXPECT_EQ(edit.textCursor().position(), 0);

    RichTextEdit copy;
    ASSERT_TRUE(copy.setRtf(edit.rtf()));
    EXPECT_EQ(copy.rtf(), edit.rtf());
    EXPECT_EQ(formatOf(*copy.document(), "Title").fontWeight(), QFont::Bold);
    // No \pard stands between the paragraphs, so \qc still holds for the second.
    EXPECT_EQ(alignmentOf(*copy.document(), "body"), Qt::AlignHCenter);

    QString error;
    EXPECT_FALSE(copy.setRtf("not rtf", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(copy.rtf(), edit.rtf());
}

TEST(RichTextEdit, CharacterFormatsGoToSelectionAndNewText)
{
    RichTextEdit edit;
    edit.setPlainText("one two three");
    select(edit, 4, 7);
    edit.setCharFormat(boldOnly());
    EXPECT_EQ(formatOf(*edit.document(), "two").fontWeight(), QFont::Bold);
    EXPECT_NE(formatOf(*edit.document(), "one").fontWeight(), QFont::Bold);
    EXPECT_EQ(edit.selectionCharFormat().fontWeight(), QFont::Bold);

    // Only the properties that are set change.
    edit.setCharFormat(sizeOnly(21));
    EXPECT_EQ(formatOf(*edit.document(), "two").fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(formatOf(*edit.document(), "two").fontPointSize(), 21);

    QTextCursor end = edit.textCursor();
    end.movePosition(QTextCursor::End);
    edit.setTextCursor(end);
    // With no selection the format goes to what is typed next.
    edit.setCharFormat(sizeOnly(33));
    edit.insertPlainText("!");
    EXPECT_DOUBLE_EQ(formatOf(*edit.document(), "!").fontPointSize(), 33);

    select(edit, 6, 2);  // the selection's first character, whichever end moves
    // The range 2 to 6 starts at the e of one, which is not bold, though it reaches into the bold
    // two.
    EXPECT_NE(edit.selectionCharFormat().fontWeight(), QFont::Bold);

    select(edit, 1, 2);
    edit.applyCharFormatToAll(sizeOnly(9));
    EXPECT_EQ(edit.textCursor().selectionStart(), 1);
    EXPECT_EQ(edit.textCursor().selectionEnd(), 2);
    for (const char* word : {"one", "two", "three", "!"})
        EXPECT_DOUBLE_EQ(formatOf(*edit.document(), word).fontPointSize(), 9) << word;
    EXPECT_EQ(formatOf(*edit.document(), "two").fontWeight(), QFont::Bold);
}

// Without text there is no run to carry the size and the alignment, so the empty paragraph itself
// has to. Text typed after loading shows whether the size came through.
TEST(RichTextEdit, EmptyControlKeepsItsFormatThroughRtf)
{
    RichTextEdit edit;
    edit.setCharFormat(sizeOnly(26));
    edit.setParagraphAlignment(Qt::AlignRight);
    RichTextEdit back;
    ASSERT_TRUE(back.setRtf(edit.rtf()));
    EXPECT_EQ(back.toPlainText(), "");
    EXPECT_EQ(back.paragraphAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    back.insertPlainText("typed");
    EXPECT_DOUBLE_EQ(formatOf(*back.document(), "typed").fontPointSize(), 26);
}

// The selection runs from 2, inside first, to 8, inside second, which begins at 6. Partly selected
// paragraphs are aligned as a whole, and third, beginning at 13, stays out.
TEST(RichTextEdit, AlignmentAppliesToTheSelectedParagraphs)
{
    RichTextEdit edit;
    edit.setPlainText("first\nsecond\nthird");
    select(edit, 2, 8);
    edit.setParagraphAlignment(Qt::AlignHCenter);
    EXPECT_EQ(alignmentOf(*edit.document(), "first"), Qt::AlignHCenter);
    EXPECT_EQ(alignmentOf(*edit.document(), "second"), Qt::AlignHCenter);
    EXPECT_NE(alignmentOf(*edit.document(), "third"), Qt::AlignHCenter);
}

TEST(RichTextEdit, LinesFollowTheFormattingRectangle)
{
    RichTextEdit edit;
    edit.resize(400, 300);
    edit.document()->setDefaultFont(QFont("DejaVu Sans", 10));
    edit.setPlainText("alpha beta gamma delta epsilon zeta eta theta iota kappa\nlast");
    EXPECT_EQ(edit.formattingRect(), QRect(0, 0, 400, 300));
    const int wide = edit.lineCount();

    const QRect narrow(20, 30, 120, 200);
    edit.setFormattingRect(narrow);
    EXPECT_EQ(edit.formattingRect(), narrow);
    const int lines = edit.lineCount();
    EXPECT_GT(lines, wide);
    EXPECT_EQ(edit.lineIndex(0), 0);
    EXPECT_EQ(edit.lineIndex(lines - 1), edit.toPlainText().indexOf("last"));
    // Valid line numbers run from 0 to lines - 1; both neighbours of that range give -1.
    EXPECT_EQ(edit.lineIndex(lines), -1);
    EXPECT_EQ(edit.lineIndex(-1), -1);

    // Starting at -1 lets the first line sit at y = 0. Each later line must start lower than the
    // one before.
    int previousY = -1;
    for (int line = 0; line < lines; ++line) {
        const QPoint p = edit.positionFromChar(edit.lineIndex(line));
        EXPECT_GT(p.y(), previousY) << line;
        EXPECT_GE(p.x(), narrow.left());
        EXPECT_LT(p.x(), narrow.right());
        previousY = p.y();
    }
    EXPECT_GE(edit.positionFromChar(0).y(), narrow.top());

    // A null rectangle goes back to the widget's own area, so the first line count returns.
    edit.setFormattingRect(QRect());
    EXPECT_EQ(edit.lineCount(), wide);
}

TEST(RichTextEdit, CopiesAndPastesRtf)
{
    QClipboard* clipboard = QApplication::clipboard();
    RichTextEdit source;
    ASSERT_TRUE(source.setRtf(R"({\rtf1{\colortbl ;\red9\green8\blue7;} plain {\b\cf1 strong} end})"));
    // The space behind the colour table is text, so strong starts at 7, after a space, the five
    // letters of plain and another space.
    select(source, 7, 13);
    source.copy();
    const QMimeData* offered = clipboard->mimeData();
    ASSERT_NE(offered, nullptr);
    EXPECT_TRUE(offered->hasFormat("text/rtf"));
    EXPECT_EQ(offered->text(), "strong");

    RichTextEdit target;
    target.setPlainText("[]");
    select(target, 1, 1);
    target.paste();
    EXPECT_EQ(target.toPlainText(), "[strong]");
    EXPECT_EQ(formatOf(*target.document(), "strong").fontWeight(), QFont::Bold);
    // A colour number means nothing without the table of its stream, so this shows that the table
    // came along.
    EXPECT_EQ(formatOf(*target.document(), "strong").foreground().color(), QColor(9, 8, 7));

    // RTF that another program put on the clipboard.
    auto* foreign = new QMimeData;
    foreign->setData("text/rtf", R"({\rtf1\ansi {\i slanted}})");
    // The clipboard takes ownership of the object, so it is not deleted here.
    clipboard->setMimeData(foreign);
    target.selectAll();
    target.paste();
    EXPECT_EQ(target.toPlainText(), "slanted");
    EXPECT_TRUE(formatOf(*target.document(), "slanted").fontItalic());

    // HTML from a browser comes in as its plain text.
    auto* html = new QMimeData;
    html->setHtml("<table><tr><td><b>cell</b></td></tr></table><img src=\"x.png\">");
    html->setText("cell");
    clipboard->setMimeData(html);
    target.selectAll();
    target.paste();
    EXPECT_EQ(target.toPlainText(), "cell");
    EXPECT_NE(formatOf(*target.document(), "cell").fontWeight(), QFont::Bold);
    // Brings the italic text back for the cut below, which removes the first three letters and
    // leaves nted.
    ASSERT_TRUE(target.setRtf(R"({\rtf1\ansi {\i slanted}})"));

    select(target, 0, 3);
    target.cut();
    EXPECT_EQ(target.toPlainText(), "nted");
    EXPECT_TRUE(clipboard->mimeData()->hasFormat("text/rtf"));
}

// Draws more large text than fits the target, so missing clipping would leave pixels outside it.
TEST(RichTextEdit, RendersTheWholeTextClippedToTheTarget)
{
    RichTextEdit edit;
    edit.resize(50, 20);  // the widget's own size does not matter
    QTextCharFormat big = sizeOnly(40);
    big.setForeground(Qt::black);
    edit.setCharFormat(big);
    edit.insertPlainText("WWW WWW WWW WWW WWW WWW WWW WWW");

    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRect target(100, 120, 200, 150);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        edit.renderContent(painter, target);
    }
    int inside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            ASSERT_TRUE(target.contains(x, y)) << x << "," << y;
            ++inside;
        }
    EXPECT_GT(inside, 0);
    // A filled background would cover all 200 * 150 = 30000 pixels, while letters alone stay below
    // half of that.
    EXPECT_LT(inside, target.width() * target.height() / 2) << "no background is painted";
}

namespace {

// Height of the painted rows, top to bottom.
int paintedHeight(const QImage& image)
{
    // A top of -1 means that no painted row was found, which gives 0. Painted rows from 10 to 19
    // give 19 - 10 + 1 = 10, and blank rows in between count.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

}  // namespace

// \fs80 is 40 points and \fs20 is 10. The second \par makes an empty 40-point paragraph, whose
// height counts because paintedHeight() spans the gap.
TEST(RichTextEdit, RendersEveryCharacterAtAGivenSizeWithoutChangingTheText)
{
    RichTextEdit edit;
    ASSERT_TRUE(edit.setRtf(R"({\rtf1\fs80 Big\par\par{\fs20 small}\par})"));
    const QByteArray before = edit.rtf();
    auto render = [&](qreal pointSize) {
        QImage image(600, 600, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        edit.renderContent(painter, QRectF(0, 0, 600, 600), pointSize);
        return image;
    };
    const int asHeld = paintedHeight(render(0));
    const int uniform = paintedHeight(render(10));
    EXPECT_GT(uniform, 0);
    EXPECT_LT(uniform * 3, asHeld) << "the 40-point lines and the empty one shrink to 10 points";
    EXPECT_EQ(edit.rtf(), before);
}

TEST(RichTextEdit, PaintsItsBackgroundColour)
{
    RichTextEdit edit;
    edit.resize(80, 40);
    edit.setBackgroundColor(QColor(10, 200, 30));
    const QImage shot = edit.grab().toImage();
    // A point near the lower right corner of the 80 by 40 widget, which holds no text.
    EXPECT_EQ(QColor(shot.pixel(70, 35)), QColor(10, 200, 30));
}
