/*
 * Checks the text side of callouts: first the plain functions for font height, font equality and
 * vertical placement, then callouts and text boxes whose editors are filled, cloned, restored and
 * closed, and last the records they are stored as. The version tests write a callout with the
 * current writer, cut and rejoin the bytes as a document of another version holds them, and read
 * them back at that version. Text is normally set through an editor without a parent, so a view is
 * needed only where the editor is opened or attached.
 */
#include "annotation/CalloutShapes.h"
#include "annotation/CalloutText.h"
#include "annotation/LineCalloutOutline.h"
#include "annotation/RectCalloutOutline.h"
#include "annotation/TextDrawing.h"
#include "annotation/tests/TestSupport.h"
#include "imaging/PackedRichText.h"
#include "platform/core/Compression.h"
#include "platform/richtext/RichTextEdit.h"

#include <gtest/gtest.h>

using platform::Archive;
using platform::ArchiveError;
using platform::LOGFONTW;
using platform::Point;
using platform::Rect;

namespace {

LOGFONTW Font(int32_t height, const char* face = "Liberation Sans")
{
    LOGFONTW f;
    f.lfHeight = height;
    f.lfWeight = platform::FW_NORMAL;
    f.setFaceName(QString::fromLatin1(face));
    return f;
}

DrawingStyle Style(const LOGFONTW* font)
{
    DrawingStyle style;
    // Only the pointer is stored, so the font must live for as long as the style is used.
    style.font = font;
    style.textColor = platform::RGB(200, 0, 0);
    style.lineWidth = 2;
    return style;
}

std::unique_ptr<CRectCallout> RectCalloutWithText(const LOGFONTW& font, const QString& text,
                                                  const Rect& box = {100, 100, 300, 200})
{
    auto callout = std::make_unique<CRectCallout>(Style(&font));
    callout->SetOutlineRect(box);
    // The editor is created without a parent: text can then be set and read with no view, and a
    // test that needs to open it supplies one through SetEditParent.
    callout->CreateEditControl(nullptr, box);
    callout->EditControl()->setPlainText(text);
    return callout;
}

}  // namespace

TEST(CalloutText, FontHeightIsRoundedToWholePointsThenTwips)
{
    // The height, made positive, is scaled by the zoom and by 72 / 96 to points, rounded, and
    // multiplied by 20: 16 at zoom 1.5 is 24 pixels, 18 points, 360 twips.
    struct Case {
        int32_t lfHeight;
        float zoom;
        int32_t twips;
    } const cases[] = {
        {-16, 1.0f, 240},  // 12 pt
        {-16, 1.5f, 360},  // 18 pt
        {16, 1.0f, 240},   // the sign does not count
        {-13, 1.0f, 200},  // 9.75 pt rounds to 10
        {-13, 2.0f, 400},  // 19.5 pt rounds to 20, not 2 x 10
        {0, 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lfHeight << " at " << c.zoom);
        EXPECT_EQ(FontHeightTwips(c.lfHeight, c.zoom), c.twips);
    }
}

TEST(CalloutText, FontEqualsComparesWhatTheTextShows)
{
    const LOGFONTW base = Font(-16);
    // Each case changes one field, or two that belong together, in a fresh copy of base, so its
    // result speaks for that change alone. Height, weight, styles, character set, family and the
    // exact spelling of the face count; width, angles, precision and quality do not.
    struct Case {
        const char* change;
        void (*apply)(LOGFONTW&);
        bool equal;
    } const cases[] = {
        {"nothing", [](LOGFONTW&) {}, true},
        {"width", [](LOGFONTW& f) { f.lfWidth = 7; }, true},
        {"escapement", [](LOGFONTW& f) { f.lfEscapement = 900; }, true},
        {"orientation", [](LOGFONTW& f) { f.lfOrientation = 900; }, true},
        {"precision",
         [](LOGFONTW& f) {
             f.lfOutPrecision = 3;
             f.lfClipPrecision = 2;
         },
         true},
        {"quality", [](LOGFONTW& f) { f.lfQuality = platform::CLEARTYPE_QUALITY; }, true},
        {"height", [](LOGFONTW& f) { f.lfHeight = -17; }, false},
        {"weight", [](LOGFONTW& f) { f.lfWeight = platform::FW_BOLD; }, false},
        {"italic", [](LOGFONTW& f) { f.lfItalic = 1; }, false},
        {"underline", [](LOGFONTW& f) { f.lfUnderline = 1; }, false},
        {"strike-out", [](LOGFONTW& f) { f.lfStrikeOut = 1; }, false},
        {"face case", [](LOGFONTW& f) { f.setFaceName(u"liberation sans"); }, false},
        {"pitch and family", [](LOGFONTW& f) { f.lfPitchAndFamily = platform::FF_SWISS; }, false},
        {"character set", [](LOGFONTW& f) { f.lfCharSet = platform::DEFAULT_CHARSET; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        LOGFONTW other = base;
        c.apply(other);
        EXPECT_EQ(FontEquals(base, other), c.equal);
    }
}

TEST(CalloutText, VerticalAlignmentPlacesTheTextBlock)
{
    const Rect client{0, 0, 200, 100};
    // An extent holds the line count, the font height in twips and two y positions whose
    // difference spans the first to the last line. With several lines the block is that span plus
    // one average line distance: 43 - 3 = 40 over two gaps is 20 more, 60 in all. In the middle
    // the extra 5 make 65, and (100 - 65) / 2 is cut to 17, giving 17 to 82. A block as tall as
    // the client or taller leaves the client rectangle unchanged.
    struct Case {
        const char* what;
        int32_t alignment;
        TextExtent text;
        Rect expected;
    } const cases[] = {
        // One 12-pt line counts 1.5 x 16 = 24 pixels.
        {"one line, middle", AlignMiddle, {1, 240, 0, 0}, {0, 38, 200, 62}},
        {"one line, bottom", AlignBottom, {1, 240, 0, 0}, {0, 76, 200, 100}},
        // Three lines 20 apart: 40 + 40 / 2, plus 5 in the middle only.
        {"three lines, middle", AlignMiddle, {3, 240, 3, 43}, {0, 17, 200, 82}},
        {"three lines, bottom", AlignBottom, {3, 240, 3, 43}, {0, 40, 200, 100}},
        {"top", AlignTop, {1, 240, 0, 0}, client},
        {"unknown value", 7, {1, 240, 0, 0}, client},
        {"taller than the client", AlignMiddle, {1, 2000, 0, 0}, client},
        {"exactly the client's height", AlignBottom, {2, 240, 0, 50}, client},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AlignedFormattingRect(client, c.alignment, c.text), c.expected);
    }
}

TEST(Callout, SettersAnswerAsTheEditorExpects)
{
    const LOGFONTW font = Font(-16);
    auto callout = RectCalloutWithText(font, "text");
    CRectCallout& c = *callout;
    const platform::COLORREF fill = c.GetOutline()->GetFillColor1();

    c.SetEffectStale(false);
    LOGFONTW sameShown = font;
    // The width is a field that FontEquals ignores, so SetFont keeps the old font, yet it still
    // marks the effect stale.
    sameShown.lfWidth = 9;
    EXPECT_EQ(c.SetFont(sameShown, 1.0f), 0);
    EXPECT_TRUE(c.IsEffectStale());
    EXPECT_EQ(c.GetLogFont().lfWidth, 0) << "a font equal by FontEquals changes nothing";

    EXPECT_EQ(c.SetFont(Font(-20), 1.0f), 0);
    EXPECT_EQ(c.GetLogFont().lfHeight, -20);
    EXPECT_EQ(c.SetTextColor(platform::RGB(0, 0, 255)), 0);
    EXPECT_EQ(c.GetTextColor(), platform::RGB(0, 0, 255));
    EXPECT_EQ(c.SetFillColor2(platform::RGB(1, 2, 3)), 0);
    EXPECT_EQ(c.GetOutline()->GetFillColor2(), platform::RGB(1, 2, 3));
    EXPECT_EQ(c.SetParaFormat(3, 0), 1);

    EXPECT_EQ(c.SetFillColor1(fill, 0), 0);
    // The view is destroyed before the callout and takes its child widgets with it, so the
    // callout's own cleanup has to allow for an editor that is already gone.
    QWidget view;
    c.SetEditParent(&view);
    c.Select(true, 0);
    EXPECT_FALSE(c.EditControl()->isHidden());
    EXPECT_EQ(c.SetFillColor1(platform::RGB(9, 9, 9), 0), 1);
    EXPECT_TRUE(c.EditControl()->isHidden()) << "a new fill colour closes the editor";
    EXPECT_EQ(c.GetOutline()->GetFillColor1(), platform::RGB(9, 9, 9));
}

TEST(Callout, FontHeightZeroLeavesCharacterHeightsAlone)
{
    auto callout = RectCalloutWithText(Font(-16), "text");
    auto* edit = callout->EditControl();
    edit->selectAll();
    const qreal before = edit->selectionCharFormat().fontPointSize();
    callout->SetFontHeight(0, 2.0f);
    edit->selectAll();
    EXPECT_EQ(edit->selectionCharFormat().fontPointSize(), before);
    callout->SetFontHeight(-16, 2.0f);
    edit->selectAll();
    EXPECT_EQ(edit->selectionCharFormat().fontPointSize(), 24.0);
}

TEST(Callout, InvalidRectReachesTheTipsAndTheOrigin)
{
    const LOGFONTW font = Font(-16);
    CRectCallout callout(Style(&font));
    callout.SetOutlineRect({100, 100, 300, 200});
    callout.SetBoxFromRect({100, 100, 300, 200});
    auto* outline = callout.CalloutOutline();
    // Both tips lie above and left of the origin, so the rectangle must go negative to hold them.
    // The checks are one-sided because it may be larger; 301 and 201 ask for at least one pixel
    // past the box.
    outline->SetTip1({-40, -30});
    outline->SetTip2({-20, -10});
    const Rect r = callout.GetInvalidRect();
    EXPECT_LE(r.left, -40);
    EXPECT_LE(r.top, -30);
    EXPECT_GE(r.right, 301);
    EXPECT_GE(r.bottom, 201);
}

TEST(Callout, ClonesKeepTheTextWithoutAnEditor)
{
    auto callout = RectCalloutWithText(Font(-16), "kept text");
    callout->SetVerticalAlign(AlignBottom);
    const std::unique_ptr<CDrawable> copy = callout->Clone();
    auto* clone = dynamic_cast<CRectCallout*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->EditControl(), nullptr);
    EXPECT_EQ(clone->GetText(), "kept text");
    EXPECT_EQ(clone->GetVerticalAlign(), AlignBottom);
    EXPECT_EQ(clone->GetLogFont(), callout->GetLogFont());

    // A clone of the clone still carries the text; attached, it streams it in.
    const std::unique_ptr<CDrawable> second = clone->Clone();
    auto* pasted = static_cast<CRectCallout*>(second.get());
    QWidget view;
    pasted->SetEditParent(&view);
    ASSERT_NE(pasted->EditControl(), nullptr);
    EXPECT_EQ(pasted->EditControl()->parentWidget(), &view);
    EXPECT_EQ(pasted->EditControl()->toPlainText(), "kept text");
    EXPECT_TRUE(pasted->EditControl()->isHidden());
}

TEST(Callout, RestoringAStateBringsBackItsText)
{
    auto callout = RectCalloutWithText(Font(-16), "before");
    const std::unique_ptr<CDrawable> state = callout->Clone();
    callout->EditControl()->setPlainText("after");
    callout->SetFont(Font(-30), 1.0f);
    // The state is a clone and has no editor of its own, while the callout has one that shows
    // newer text; RestoreStyle has to replace that text along with the font.
    callout->RestoreStyle(static_cast<const CDrawingObject&>(*state));
    EXPECT_EQ(callout->GetText(), "before");
    EXPECT_EQ(callout->GetLogFont().lfHeight, -16);
}

TEST(Callout, DeletedCalloutsCloseTheirEditor)
{
    auto callout = RectCalloutWithText(Font(-16), "x");
    QWidget view;
    callout->SetEditParent(&view);
    callout->Select(true, 0);
    EXPECT_FALSE(callout->EditControl()->isHidden());
    EXPECT_EQ(callout->IsEditing(), 1);
    callout->Delete();
    EXPECT_TRUE(callout->IsDeleted());
    EXPECT_TRUE(callout->EditControl()->isHidden());
    EXPECT_EQ(callout->IsEditing(), 0);
    // Undelete brings the object back but not the editing session, so the editor stays hidden.
    callout->Undelete(0);
    EXPECT_FALSE(callout->IsDeleted());
    EXPECT_TRUE(callout->EditControl()->isHidden());
}

TEST(TextDrawing, KeepsOneFormatAndNoBalloon)
{
    const LOGFONTW font = Font(-16);
    CTextDrawing text(Style(&font));
    text.SetOutlineRect({10, 10, 200, 100});
    text.CreateEditControl(nullptr, {10, 10, 200, 100});
    text.EditControl()->setPlainText("one two");

    // These setters answer 1 and leave the outline alone, which keeps it at line width 0 with a
    // white fill.
    EXPECT_EQ(text.SetFillColor1(platform::RGB(1, 1, 1), 0), 1);
    EXPECT_EQ(text.SetFillColor2(platform::RGB(1, 1, 1)), 1);
    EXPECT_EQ(text.SetLineColor(platform::RGB(1, 1, 1)), 1);
    EXPECT_EQ(text.SetLineWidth(5), 1);
    EXPECT_EQ(text.GetOutline()->GetLineWidth(), 0);
    EXPECT_EQ(text.GetOutline()->GetFillColor1(), platform::RGB(255, 255, 255));

    // A selection of one word still formats the whole text.
    QTextCursor cursor = text.EditControl()->textCursor();
    // Selects the first three characters, the word "one". Position 6 further down lies in "two",
    // so finding bold there proves that the format went to the whole text.
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    text.EditControl()->setTextCursor(cursor);
    QTextCharFormat format;
    format.setFontWeight(platform::FW_BOLD);
    format.setFontItalic(true);
    format.setFontStrikeOut(true);
    format.setFontFamilies({QString(40, QChar('F'))});
    text.SetCharFormat(format);
    EXPECT_EQ(text.GetLogFont().lfWeight, platform::FW_BOLD);
    EXPECT_EQ(text.GetLogFont().lfItalic, 1);
    EXPECT_EQ(text.GetLogFont().lfStrikeOut, 0) << "strike-out is not part of the text box's font";
    // A LOGFONTW face name has room for 32 units including the terminating zero, so 40 letters are
    // cut to 31.
    EXPECT_EQ(text.GetLogFont().faceName().size(), 31);
    cursor.setPosition(6);
    text.EditControl()->setTextCursor(cursor);
    EXPECT_EQ(text.EditControl()->selectionCharFormat().fontWeight(), platform::FW_BOLD);
}

TEST(TextDrawing, EmptyTextLeavesTheImageTransparent)
{
    const LOGFONTW font = Font(-16);
    CTextDrawing text(Style(&font));
    text.SetOutlineRect({0, 0, 100, 50});
    text.CreateEditControl(nullptr, {0, 0, 100, 50});
    QImage image(120, 70, QImage::Format_ARGB32);
    image.fill(0u);
    text.Draw(image, 10, 10, 0);
    // An ARGB32 row is 4 bytes per pixel without padding, so the 120 x 70 pixels can be scanned as
    // one run.
    EXPECT_TRUE(std::all_of(reinterpret_cast<const uint32_t*>(image.constBits()),
                            reinterpret_cast<const uint32_t*>(image.constBits()) + 120 * 70,
                            [](uint32_t p) { return p == 0; }));
}

TEST(TextDrawing, VerticalAlignmentMovesTheDrawnText)
{
    const LOGFONTW font = Font(-16);
    // Draws the same text in a new box and returns the first row with a mostly opaque pixel, or -1
    // if there is none. In 120 pixels a 24-pixel line would start at 48 in the middle and at 96 at
    // the bottom, which the limits below allow for.
    const auto inkTop = [&](int32_t alignment) {
        CTextDrawing text(Style(&font));
        text.SetOutlineRect({0, 0, 200, 120});
        text.CreateEditControl(nullptr, {0, 0, 200, 120});
        text.EditControl()->setPlainText("Hg");
        text.SetVerticalAlign(alignment);
        QImage image(200, 120, QImage::Format_ARGB32);
        image.fill(0u);
        text.Draw(image, 0, 0, 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 128)
                    return y;
        return -1;
    };
    const int top = inkTop(AlignTop);
    const int middle = inkTop(AlignMiddle);
    const int bottom = inkTop(AlignBottom);
    // Without this check a result of -1, nothing drawn, would pass the test for less than 20.
    ASSERT_GE(top, 0);
    EXPECT_LT(top, 20);
    EXPECT_NEAR(middle, 50, 12);
    EXPECT_GT(bottom, 90);
}

// --- Records -------------------------------------------------------------

namespace {

// The bytes of a rect callout as a document of the given version holds
// them, made from what the current writer writes: older versions have no
// second tip (6), no vertical alignment (5) and a narrow font block (7).
QByteArray RecordAtVersion(CRectCallout& callout, uint32_t version)
{
    // The record is cut from its end, where the sizes are known: packed text, two lengths,
    // vertical alignment, then the 31 bytes of shadow, flag and colour, and before them the 8
    // bytes of the second tip. What remains in front is used as it stands. A field added to this
    // end of the record needs the sizes here changed too.
    Archive ar;
    ar.setDocumentVersion(7);
    ar.writeObject(&callout);
    QByteArray bytes = ar.bytes();
    QByteArray packed;
    int32_t unpacked = 0;
    // The packed block is made again to learn its size. This relies on the same font and RTF
    // packing to the same number of bytes as in the record.
    PackRichText(callout.GetLogFont(), callout.EditControl()->rtf(), packed, unpacked);
    const qsizetype tail = 4 + 4 + 4 + packed.size();  // vertical alignment, two lengths, block
    const qsizetype drawableTail = 27 + 4;             // shadow record, locked flag, text colour
    QByteArray front = bytes.left(bytes.size() - tail - drawableTail - 8);
    const QByteArray tip2 = bytes.mid(front.size(), 8);
    const QByteArray middle = bytes.mid(front.size() + 8, drawableTail);
    const QByteArray vertical = bytes.mid(bytes.size() - tail, 4);
    QByteArray text = LE32(uint32_t(unpacked)) + LE32(uint32_t(packed.size())) + packed;
    if (version < 7) {
        // Before version 7 the block begins with the narrow form of the font, followed by the RTF,
        // and is deflated as a whole. The first length counts the bytes before deflating, the
        // second those after.
        const QByteArray narrow = platform::toNarrow(callout.GetLogFont()).toBytes() + callout.EditControl()->rtf();
        const QByteArray deflated = *platform::DeflateBuffer(narrow);
        text = LE32(uint32_t(narrow.size())) + LE32(uint32_t(deflated.size())) + deflated;
    }
    return front + (version >= 6 ? tip2 : QByteArray()) + middle + (version >= 5 ? vertical : QByteArray()) + text;
}

std::unique_ptr<CRectCallout> ReadCallout(const QByteArray& bytes, uint32_t version)
{
    Archive ar(bytes);
    // The version must match the one the bytes were made for, since it decides which fields are
    // read; a mismatch would shift everything after the first differing field.
    ar.setDocumentVersion(version);
    auto object = ar.readOwned<CDrawable>(QV_RUNTIME_CLASS(CDrawable));
    // Leftover bytes would mean that the reader took less than the version holds.
    EXPECT_EQ(ar.remaining(), 0u);
    return std::unique_ptr<CRectCallout>(dynamic_cast<CRectCallout*>(object.release()));
}

}  // namespace

TEST(CalloutRecord, EveryVersionReadsWhatItHolds)
{
    const LOGFONTW font = Font(-21, "DejaVu Serif");
    auto callout = RectCalloutWithText(font, "Zweite Zeile\nsecond line");
    callout->SetVerticalAlign(AlignBottom);
    callout->CalloutOutline()->SetTip2({500, 150});
    callout->GetOutline()->OnResized();
    // For the box (100, 100, 300, 200) this is (179, 199), just inside the bottom edge. The
    // callout's own second tip is at (500, 150), so versions 4 and 5, which lack it, can be told
    // apart from 6 and 7.
    const Point defaultTip2{100 + int32_t(0.8 * 100) - 1, 199};

    struct Case {
        uint32_t version;
        int32_t alignment;
        Point tip2;
    } const cases[] = {
        {4, AlignTop, defaultTip2},
        {5, AlignBottom, defaultTip2},
        {6, AlignBottom, {500, 150}},
        {7, AlignBottom, {500, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        auto read = ReadCallout(RecordAtVersion(*callout, c.version), c.version);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetVerticalAlign(), c.alignment);
        EXPECT_EQ(read->CalloutOutline()->GetTip2(), c.tip2);
        EXPECT_EQ(read->CalloutOutline()->GetTip1(), callout->CalloutOutline()->GetTip1());
        EXPECT_EQ(read->GetLogFont(), font);
        EXPECT_EQ(read->GetText(), "Zweite Zeile\nsecond line");
        EXPECT_EQ(read->GetTextColor(), callout->GetTextColor());
    }
}

TEST(CalloutRecord, WritingWhatWasReadGivesTheSameBytes)
{
    auto callout = RectCalloutWithText(Font(-16), "same bytes");
    const QByteArray first = RecordAtVersion(*callout, 7);
    auto read = ReadCallout(first, 7);
    ASSERT_NE(read, nullptr);
    Archive again;
    again.setDocumentVersion(7);
    again.writeObject(read.get());
    // Equality here needs font, tips and text to come through reading unchanged, the text also
    // when it is turned back into RTF and packed again.
    EXPECT_EQ(again.bytes(), first);
}

TEST(CalloutRecord, BadTextBlocksAreRefused)
{
    auto callout = RectCalloutWithText(Font(-16), "x");
    const QByteArray good = RecordAtVersion(*callout, 7);
    QByteArray packed;
    int32_t unpacked = 0;
    PackRichText(callout->GetLogFont(), callout->EditControl()->rtf(), packed, unpacked);
    // Keeps everything up to and including the vertical alignment; each case supplies its own two
    // lengths and block.
    const QByteArray front = good.left(good.size() - 8 - packed.size());

    const QByteArray shortBlock = *platform::DeflateBuffer(QByteArray(50, 'a'));
    // Both blocks are properly deflated, so the refusal comes from what is inside: 50 bytes are
    // fewer than the 92 of the font block, and the other holds a full font followed by 11 bytes
    // that are not RTF.
    const QByteArray notRtf = *platform::DeflateBuffer(callout->GetLogFont().toBytes() + "plain words");
    struct Case {
        const char* what;
        QByteArray text;
        ArchiveError::Cause cause;
    } const cases[] = {
        {"shorter than the font block", LE32(50) + LE32(uint32_t(shortBlock.size())) + shortBlock,
         ArchiveError::Cause::BadRecord},
        {"lengths beyond the data", LE32(uint32_t(unpacked)) + LE32(uint32_t(packed.size() + 10)) + packed,
         ArchiveError::Cause::EndOfFile},
        {"negative packed length", LE32(uint32_t(unpacked)) + LE32(uint32_t(-5)) + packed,
         ArchiveError::Cause::BadRecord},
        {"wrong unpacked length", LE32(uint32_t(unpacked + 1)) + LE32(uint32_t(packed.size())) + packed,
         ArchiveError::Cause::BadRecord},
        {"text that is not RTF", LE32(uint32_t(92 + 11)) + LE32(uint32_t(notRtf.size())) + notRtf,
         ArchiveError::Cause::BadRecord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Archive ar(front + c.text);
        ar.setDocumentVersion(7);
        try {
            ar.readOwned<CDrawable>(QV_RUNTIME_CLASS(CDrawable));
            ADD_FAILURE() << "read";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.cause(), c.cause);
        }
    }
}

TEST(CalloutRecord, EveryCalloutClassRoundTripsThroughAList)
{
    const LOGFONTW font = Font(-16);
    CDrawableArray list;
    for (int type : {0, 1, 2, 3, 4, 9, 15, 16, 17}) {
        std::unique_ptr<CCallout> callout = MakeCallout(type, Style(&font));
        callout->SetOutlineRect({50, 60, 250, 160});
        callout->GetOutline()->OnResized();
        list.Add(std::move(callout));
    }
    auto text = std::make_unique<CTextDrawing>(Style(&font));
    text->SetOutlineRect({10, 10, 90, 40});
    list.Add(std::move(text));
    const QByteArray bytes = WriteList(list);
    CDrawableArray read;
    ReadList(bytes, read);
    // What was read has its editor now; from here on the bytes stay.
    const QByteArray again = WriteList(read);
    CDrawableArray readAgain;
    ReadList(again, readAgain);
    EXPECT_EQ(WriteList(readAgain), again);
    ASSERT_EQ(read.GetSize(), list.GetSize());
    for (int i = 0; i < list.GetSize(); ++i) {
        SCOPED_TRACE(list.GetAt(i)->GetRuntimeClass()->name);
        EXPECT_EQ(read.GetAt(i)->GetRuntimeClass(), list.GetAt(i)->GetRuntimeClass());
        EXPECT_FALSE(read.GetAt(i)->GetOutline()->Differs(*list.GetAt(i)->GetOutline()));
    }
}

TEST(CalloutFactory, TypesMakeTheirClasses)
{
    const LOGFONTW font = Font(-16);
    // Types 4 to 15 run in groups of four with frame styles 2, 1 and 0. The rows listed fit one
    // pattern: the first of a group is a CLine1Callout with one segment, and the next three are
    // CLine2Callout with one, two and three, so 10 is frame 1 with two segments. Numbers outside
    // the range, such as -1 and 18, give a cloud.
    struct Case {
        int type;
        const char* cls;
        int32_t frame;     // line callouts only
        int32_t segments;  // line callouts only
    } const cases[] = {
        {0, "CRectCallout", -1, 0},        {1, "CRoundedRectCallout", -1, 0}, {2, "COvalCallout", -1, 0},
        {3, "CCloudCallout", -1, 0},       {18, "CCloudCallout", -1, 0},      {-1, "CCloudCallout", -1, 0},
        {4, "CLine1Callout", 2, 1},        {8, "CLine1Callout", 1, 1},        {12, "CLine1Callout", 0, 1},
        {5, "CLine2Callout", 2, 1},        {7, "CLine2Callout", 2, 3},        {10, "CLine2Callout", 1, 2},
        {13, "CLine2Callout", 0, 1},       {15, "CLine2Callout", 0, 3},       {16, "CLeftArrowCallout", -1, 0},
        {17, "CRightArrowCallout", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CCallout> callout = MakeCallout(c.type, Style(&font));
        EXPECT_EQ(callout->GetRuntimeClass()->name, c.cls);
        // Opacity and shadow are checked before the loop skips the types without a leader line, so
        // they are required of every type listed.
        EXPECT_EQ(callout->GetOpacity(), 0.75f);
        EXPECT_TRUE(callout->IsShadowOn());
        if (c.frame < 0)
            continue;
        const auto* line = dynamic_cast<const CLineCalloutOutline*>(callout->GetOutline());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetFrameStyle(), c.frame);
        EXPECT_EQ(line->GetLeaderSegments(), c.segments);
    }
}
