/*
 * Checks numbered label stamps and the dialog that sets them up. The Label tests build a CLabel
 * from a fixed style and a placement, then compare its outline, hit areas, drawn pixels and undo
 * states with worked values; the text layout is tested directly through LayoutLabelText. The
 * LabelSettings tests fill the dialog's child widgets, found by object name, press its real
 * buttons and read the choices back, while a MessageRecorder collects the messages the dialog
 * raises.
 */
#include "annotation/HitCodes.h"
#include "annotation/Label.h"
#include "annotation/LabelOutline.h"
#include "annotation/LabelSettings.h"
#include "platform/core/MessageRecorder.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;

namespace {

// Message ids as the recorder reports them: the first is for input that is not a number, the
// second for a number outside the permitted range.
constexpr uint32_t kEnterInteger = 61712;
constexpr uint32_t kEnterIntegerInRange = 61714;

// The colours all differ, so a test can tell which one ended up where.
DrawingStyle LabelStyle()
{
    DrawingStyle style;
    style.textColor = platform::RGB(255, 0, 0);
    style.lineColor = platform::RGB(0, 0, 0);
    style.fillColor1 = platform::RGB(255, 255, 255);
    style.fillColor2 = platform::RGB(1, 2, 3);
    style.lineWidth = 2;
    // Not zero on purpose, so that a label which drops the line ends can be told from one which
    // copies them.
    style.lineEndStyle = 6;
    return style;
}

// `centre` is the middle of the stamp, not its corner; the outline works out the rectangle from it
// and the size.
std::unique_ptr<CLabel> MakeLabel(int32_t labelStyle, int32_t size, int32_t number, Point centre)
{
    return std::make_unique<CLabel>(LabelStyle(), CLabel::Placement{labelStyle, size, number, centre.x, centre.y});
}

const CLabelOutline& OutlineOf(const CLabel& label)
{
    // A cast to a reference throws when the outline is of another type, so the test fails here and
    // does not go on with a wrong object.
    return dynamic_cast<const CLabelOutline&>(*label.GetOutline());
}

template <class T>
T* Child(QWidget& parent, const char* name)
{
    // The object names given in the dialog are what these tests rely on; renaming a widget there
    // means changing them here too.
    T* widget = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Goes through the button so that the dialog's own checks run before it closes. It returns void
// because ASSERT_NE needs a plain return.
void ClickOk(QDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
}

}  // namespace

TEST(Label, StampIsCentredOnTheClickAndTakesTheStyle)
{
    // Half of 21 is 10 in integer arithmetic, so the box runs from 100 - 10 = 90 to 110 and is 20
    // wide, not 21.
    const auto label = MakeLabel(CLabelOutline::StyleCircle, 21, 7, {100, 50});
    const CLabelOutline& outline = OutlineOf(*label);
    EXPECT_EQ(outline.GetRect(), (Rect{90, 40, 110, 60}));
    EXPECT_EQ(label->GetPosition(), (Point{90, 40}));
    EXPECT_EQ(label->GetWidth(), 20);
    EXPECT_EQ(label->GetNumber(), 7);
    EXPECT_EQ(label->GetTextColor(), platform::RGB(255, 0, 0));
    EXPECT_EQ(outline.GetLabelStyle(), CLabelOutline::StyleCircle);
    EXPECT_EQ(outline.GetFillColor2(), platform::RGB(1, 2, 3));
    EXPECT_EQ(outline.GetLineWidth(), 2);
    // The style asks for line end 6, but a label does not take it over.
    EXPECT_EQ(outline.GetLineEndStyle(), 0);
    // Its bounds never take line ends in.
    EXPECT_EQ(outline.GetBounds(true), (Rect{88, 38, 112, 62}));

    // The first undo state was taken before the box was set; undoing past
    // it removes the label.
    ASSERT_EQ(label->UndoStack().GetCount(), 1);
    EXPECT_NE(label->UndoStack().Top()->GetOutlineRect(), outline.GetRect());
    label->Undo();
    EXPECT_TRUE(label->IsDeleted());
}

TEST(Label, FontSizeFollowsTheDigitsAndTheShape)
{
    // A 100-pixel stamp with a 2-pixel border leaves a 96-pixel text box.
    const Rect stamp{0, 0, 100, 100};
    // The height depends on the digit count: for squares and circles 60 with one or two digits, 41
    // with three and 29 from four on, where 123456 gets no smaller than 1000. The triangle and the
    // arrows have less room and get a little over half of that: 33, 23 and 16.
    struct Case {
        int32_t style;
        int32_t number;
        int32_t pixelHeight;
    } const cases[] = {
        {CLabelOutline::StyleSquare, 1, 60},       {CLabelOutline::StyleSquare, 99, 60},
        {CLabelOutline::StyleCircle, 100, 41},     {CLabelOutline::StyleSquare, 999, 41},
        {CLabelOutline::StyleSquare, 1000, 29},    {CLabelOutline::StyleCircle, 123456, 29},
        {CLabelOutline::StyleTriangle, 99, 33},    {CLabelOutline::StyleArrowRight, 100, 23},
        {CLabelOutline::StyleArrowLeft, 1000, 16}, {CLabelOutline::StyleArrowDown, 5, 33},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutLabelText(stamp, 2, c.style, c.number, 0, 0).pixelHeight, c.pixelHeight)
            << "style " << c.style << " number " << c.number;
}

TEST(Label, NumberSitsInTheWidePartOfTheShape)
{
    const Rect stamp{0, 0, 100, 100};
    // The square and the circle put the box at offset plus border: 10 + 2 = 12 and 20 + 2 = 22.
    // The other shapes shift it from there towards their wide part, the triangle by 17 down and
    // the arrow pointing right by 19 to the left. The box keeps its full size, so it may reach
    // beyond the stamp, as -7 shows.
    struct Case {
        int32_t style;
        QPoint topLeft;
    } const cases[] = {
        {CLabelOutline::StyleSquare, {12, 22}},    {CLabelOutline::StyleCircle, {12, 22}},
        {CLabelOutline::StyleTriangle, {15, 39}},  {CLabelOutline::StyleArrowRight, {-7, 25}},
        {CLabelOutline::StyleArrowLeft, {31, 25}}, {CLabelOutline::StyleArrowDown, {15, 5}},
    };
    for (const Case& c : cases) {
        const LabelTextLayout text = LayoutLabelText(stamp, 2, c.style, 1, 10, 20);
        EXPECT_EQ(text.box.topLeft(), c.topLeft) << "style " << c.style;
        EXPECT_EQ(text.box.size(), QSize(96, 96)) << "style " << c.style;
    }
}

TEST(Label, CentralAreaHitsForEveryStyleAndCornersFollowTheShape)
{
    // Size 100 about (150, 150) gives a box from 100 to 200. For the circle of radius 50, (110,
    // 150) is 40 from the centre and inside, while (103, 103) is about 66 away and outside
    // although it lies in the box.
    struct Case {
        int32_t style;
        Point inShape;
        Point outsideShape;
    } const cases[] = {
        {CLabelOutline::StyleSquare, {105, 105}, {95, 95}},
        {CLabelOutline::StyleCircle, {110, 150}, {103, 103}},
        {CLabelOutline::StyleTriangle, {150, 190}, {105, 105}},
        {CLabelOutline::StyleArrowRight, {110, 150}, {190, 110}},
        {CLabelOutline::StyleArrowLeft, {190, 150}, {110, 110}},
        {CLabelOutline::StyleArrowDown, {150, 110}, {105, 195}},
        {17, {105, 105}, {95, 95}},  // a style no dialog offers is a square
    };
    for (const Case& c : cases) {
        auto label = MakeLabel(c.style, 100, 1, {150, 150});
        SCOPED_TRACE(c.style);
        // The middle third of the box, from 133 to 167, has to hit for every shape, whatever its
        // corners look like.
        for (const Point central : {Point{133, 133}, Point{150, 150}, Point{167, 167}})
            EXPECT_EQ(label->HitTest(central), HitMove);
        EXPECT_EQ(label->HitTest(c.inShape), HitMove);
        EXPECT_EQ(label->HitTest(c.outsideShape), HitNothing);
        // Selected, a label still has no handles.
        label->Select(true, 0);
        // Just outside the corner at (100, 100), where a selected drawing with handles could
        // answer with a resize code.
        EXPECT_EQ(label->HitTest({96, 96}), HitNothing);
        label->MarkDeleted(true);
        EXPECT_EQ(label->HitTest({150, 150}), HitNothing);
    }
}

TEST(Label, DrawsTheStampAndTheNumberInTheTextColour)
{
    // The stamp covers 20 to 80 in the document and, drawn with an offset of 10, 30 to 90 in the
    // image. (34, 34) is therefore just inside the 2-pixel border.
    auto label = MakeLabel(CLabelOutline::StyleSquare, 60, 42, {50, 50});
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(0u);
    label->Draw(image, 10, 10, 0);
    EXPECT_EQ(image.pixel(34, 34), qRgb(255, 255, 255)) << "filled with fill colour 1";
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Counts pixels that are clearly red and fully opaque. Softened glyph edges blend with
            // the white fill, which raises green, and so they may be left out.
            if (qRed(p) > 200 && qGreen(p) < 60 && qAlpha(p) == 255) {
                ++red;
                // The stamp less its border: 32 up to and including 87. The number must not run
                // over the border.
                EXPECT_TRUE(QRect(32, 32, 56, 56).contains(x, y)) << x << "," << y;
            }
        }
    EXPECT_GT(red, 0);

    image.fill(0u);
    label->MarkDeleted(true);
    // (60, 60) is the middle of the stamp in the image, so an untouched pixel there shows that a
    // deleted label draws nothing.
    label->Draw(image, 10, 10, 0);
    EXPECT_EQ(image.pixel(60, 60), 0u);
}

TEST(Label, UndoRestoresTheNumberAndCloneKeepsStyle)
{
    auto label = MakeLabel(CLabelOutline::StyleArrowDown, 20, 3, {40, 40});
    // The state before the edit is pushed first and the edited one after it; Undo and Redo then
    // have one state each to go to. The text colour travels with the number.
    label->PushUndoState();
    label->SetNumber(9);
    label->SetTextColor(platform::RGB(0, 255, 0));
    label->PushRedoState();
    label->Undo();
    EXPECT_EQ(label->GetNumber(), 3);
    EXPECT_EQ(label->GetTextColor(), platform::RGB(255, 0, 0));
    label->Redo();
    EXPECT_EQ(label->GetNumber(), 9);

    const auto clone = label->Clone();
    const auto& copy = dynamic_cast<const CLabel&>(*clone);
    EXPECT_EQ(copy.GetNumber(), 9);
    EXPECT_FALSE(copy.GetOutline()->Differs(*label->GetOutline()));
    CLabelOutline other(CLabelOutline::StyleSquare);
    // CopyFrom takes over the label style too, so the square it was constructed with is replaced.
    other.CopyFrom(*label->GetOutline());
    EXPECT_EQ(other.GetLabelStyle(), CLabelOutline::StyleArrowDown);
    // The style is now the one thing changed since the copy, so Differs has to look at it and not
    // at the rectangle alone.
    other.SetLabelStyle(CLabelOutline::StyleCircle);
    EXPECT_TRUE(other.Differs(*label->GetOutline()));
}

TEST(Label, AlignmentMovesTheStampOneAxisAtATime)
{
    auto label = MakeLabel(CLabelOutline::StyleSquare, 20, 1, {50, 50});
    EXPECT_EQ(label->GetLabelTopLeft(), (Point{40, 40}));
    // The whole stamp shifts and keeps its size of 20, so the right edge follows to 25 while top
    // and bottom stay. Negative positions are accepted as well: a top of -7 gives a bottom of 13.
    label->SetLabelLeft(5);
    EXPECT_EQ(label->GetOutlineRect(), (Rect{5, 40, 25, 60}));
    label->SetLabelTop(-7);
    EXPECT_EQ(label->GetOutlineRect(), (Rect{5, -7, 25, 13}));
}

TEST(LabelSettings, StartingNumberIsHiddenWhenSelectedLabelsAreChanged)
{
    for (const bool selected : {false, true}) {
        CLabelSettings dialog(nullptr, selected, 3, 40, 12);
        // The dialog is not shown here, so isVisible would be false for each child. isVisibleTo
        // tells whether the widget would appear along with the dialog.
        EXPECT_EQ(Child<QLineEdit>(dialog, "start")->isVisibleTo(&dialog), !selected);
        EXPECT_EQ(Child<QLabel>(dialog, "startLabel")->isVisibleTo(&dialog), !selected);
        // The start field is filled in even while it is hidden.
        EXPECT_EQ(Child<QLineEdit>(dialog, "start")->text(), "12");
        EXPECT_EQ(Child<QLineEdit>(dialog, "size")->text(), "40");
        EXPECT_TRUE(Child<QRadioButton>(dialog, "style3")->isChecked());
        ClickOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.AppliesToSelectedOnly(), selected);
    }
}

TEST(LabelSettings, OkTakesTheChoicesAndRefusesSizesOutsideTheRange)
{
    // Both ends of the range, 10 and 800, are accepted; one step beyond either is refused. Text
    // that is no number gets a different message, and so does an empty size. The starting number
    // has no such range and may be negative.
    struct Case {
        const char* size;
        const char* start;
        uint32_t message;
    } const cases[] = {
        {"10", "0", 0},
        {"800", "-4", 0},
        {"9", "1", kEnterIntegerInRange},
        {"801", "1", kEnterIntegerInRange},
        {"", "1", kEnterInteger},
        {"20", "x", kEnterInteger},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the ids hold just what this dialog raised.
        platform::MessageRecorder messages;
        CLabelSettings dialog(nullptr, false, 0, 20, 1);
        Child<QRadioButton>(dialog, "style5")->setChecked(true);
        Child<QLineEdit>(dialog, "size")->setText(QString::fromLatin1(c.size));
        Child<QLineEdit>(dialog, "start")->setText(QString::fromLatin1(c.start));
        ClickOk(dialog);
        SCOPED_TRACE(c.size);
        if (c.message == 0) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(messages.ids().isEmpty());
            EXPECT_EQ(dialog.GetSize(), QString::fromLatin1(c.size).toInt());
            EXPECT_EQ(dialog.GetStartNumber(), QString::fromLatin1(c.start).toInt());
            EXPECT_EQ(dialog.GetStyle(), 5);
        } else {
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            // Exactly one message, even though the dialog stays open after the refusal.
            ASSERT_EQ(messages.ids(), QList<uint32_t>{c.message});
            if (c.message == kEnterIntegerInRange) {
                EXPECT_EQ(messages.requests()[0].text, "Please enter an integer between 10 and 800.");
            }
        }
    }
}

TEST(LabelSettings, LeavingTheSizeEditReportsABadSizeAtOnce)
{
    platform::MessageRecorder messages;
    CLabelSettings dialog(nullptr, false, 0, 20, 1);
    dialog.show();
    // Keyboard focus belongs to the active window, so without this the edits would not get the
    // focus changes the check depends on.
    QApplication::setActiveWindow(&dialog);
    auto* size = Child<QLineEdit>(dialog, "size");
    auto* start = Child<QLineEdit>(dialog, "start");
    size->setFocus(Qt::OtherFocusReason);
    size->setText("900");
    // Leaving the field triggers the check of 900 against the limit of 800. The focus then goes
    // back to the size edit, not on to the start field.
    start->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messages.ids(), QList<uint32_t>{kEnterIntegerInRange});
    EXPECT_TRUE(size->hasFocus());

    // Cancelling with a bad size does not complain.
    messages.clear();
    // The size field still holds 900. Losing the focus to Cancel must not raise the message, or
    // the user could not leave the dialog in peace.
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(messages.ids().isEmpty());
}
