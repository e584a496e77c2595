/*
 * Exercises the rich text editor of a callout: where it sits over a view, when it is shown and how
 * its text is drawn once it closes. The editor is made when the callout gets a view, stays hidden
 * until Select opens it, and Draw leaves the text out while it is open. The rendering tests
 * therefore type or set text, draw with the editor closed into an empty image and measure the box
 * round the text's pixels.
 */
#include "annotation/CalloutShapes.h"
#include "annotation/CanvasView.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/RectCalloutOutline.h"
#include "platform/core/MessageRecorder.h"
#include "platform/richtext/RichTextEdit.h"
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

using platform::LOGFONTW;
using platform::Point;
using platform::Rect;

namespace {

// A client area that shows the document at a zoom from an origin, as the
// editor view does.
class CanvasWidget : public QWidget, public CanvasView {
public:
    float zoom = 1.0f;
    Point origin{15, 25};
    float GetZoom() const override { return zoom; }
    Point DocumentToClient(Point pt) const override
    {
        // The origin is added after scaling, and the scaled value is cut to a whole pixel: at zoom
        // 2, document point (10, 10) becomes (15 + 20, 25 + 20) = (35, 45).
        return {origin.x + int32_t(float(pt.x) * zoom), origin.y + int32_t(float(pt.y) * zoom)};
    }
    void RecalcLayout() override {}
};

constexpr platform::COLORREF kTextColor = platform::RGB(200, 0, 0);

// 16-pixel text in a face that scripts/deps installs.
LOGFONTW TextFont()
{
    LOGFONTW font;
    // A negative height means the height of the characters: 16 pixels at 96 dots per inch are 16 x
    // 72 / 96 = 12 points.
    font.lfHeight = -16;
    font.setFaceName(u"Liberation Sans");
    return font;
}

std::unique_ptr<CRectCallout> NewCallout(const LOGFONTW& font, const Rect& box)
{
    DrawingStyle style;
    style.font = &font;
    style.textColor = kTextColor;
    style.lineWidth = 1;
    auto callout = std::make_unique<CRectCallout>(style);
    callout->SetOutlineRect(box);
    return callout;
}

// The box round the pixels of the text colour.
Rect InkBounds(const QImage& image)
{
    // The box starts inside out so that the first matching pixel sets all four edges. If none
    // matches it stays that way, with left greater than right, which the tests use to tell that no
    // text was drawn.
    Rect ink{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The limits leave room round (200, 0, 0) for blended pixels at the edges of the
            // glyphs. Right and bottom are exclusive, hence the + 1.
            if (qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
        }
    return ink;
}

Rect RenderedInk(CCallout& callout, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(0u);
    callout.Draw(image, 0, 0, 0);
    return InkBounds(image);
}

}  // namespace

TEST(CalloutEditor, SitsOverTheTextRectangleAtTheViewsZoom)
{
    const LOGFONTW font = TextFont();
    CanvasWidget view;
    auto callout = NewCallout(font, {40, 30, 340, 180});
    callout->AttachEditor(&view);
    platform::RichTextEdit* edit = callout->EditControl();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->parentWidget(), &view);
    EXPECT_TRUE(edit->isHidden());

    view.zoom = 2.0f;
    callout->Select(true, 0);
    EXPECT_FALSE(edit->isHidden());
    EXPECT_EQ(callout->IsEditing(), 1);
    const Rect inner = callout->CalloutOutline()->GetInnerRect();
    EXPECT_EQ(edit->geometry().left(), 15 + 2 * inner.left);
    EXPECT_EQ(edit->geometry().top(), 25 + 2 * inner.top);
    EXPECT_EQ(edit->geometry().width(), 2 * inner.width());
    EXPECT_LT(edit->geometry().height(), 2 * inner.height()) << "the descent is kept clear";
    // The box follows the text rectangle while placed.
    EXPECT_EQ(callout->GetPosition(), inner.topLeft());
    edit->selectAll();
    EXPECT_EQ(edit->selectionCharFormat().fontPointSize(), 24.0) << "12 pt shown at zoom 2";

    callout->Select(false, 0);
    EXPECT_TRUE(edit->isHidden());
    EXPECT_EQ(callout->IsEditing(), 0);
}

TEST(CalloutEditor, TypedTextRendersAtTheSamePlaceAtEveryZoom)
{
    platform::setUserSettings(platform::SettingsStore::inMemory());
    platform::MessageRecorder messages;
    CImgEditDoc doc;
    QWidget window;
    window.resize(1200, 900);
    // The view is a child of the window and is declared after it, so it is destroyed first and the
    // window does not delete it a second time.
    CImgEditView view(doc, &window);
    view.setFixedSize(1000, 800);
    window.show();
    const std::vector<uint32_t> pixels(500 * 300, 0xFF808080u);
    ASSERT_EQ(doc.NewFromPixels(pixels.data(), 500, 300, "Shot", 96), 1);
    auto* callout = dynamic_cast<CCallout*>(doc.NewCallout(0));
    ASSERT_NE(callout, nullptr);
    const LOGFONTW font = TextFont();
    callout->SetFont(font, 1.0f);
    callout->SetTextColor(kTextColor);
    callout->SetOutlineRect({40, 30, 340, 180});
    callout->RecalcBounds(&view);
    ASSERT_NE(callout->EditControl(), nullptr);
    EXPECT_EQ(callout->EditControl()->parentWidget(), view.viewport());

    Rect inkAt[2];
    for (int i = 0; i < 2; ++i) {
        view.SetZoom(float(i + 1));
        callout->Select(true, 0);
        const Rect client = view.DocumentRectToClient(callout->CalloutOutline()->GetInnerRect());
        EXPECT_EQ(callout->EditControl()->geometry().topLeft(), client.toQRect().topLeft());
        // Text is typed only at zoom 1. The second pass opens and closes the same text at zoom 2,
        // and a loss or a change of size on the way would show in the ink.
        if (i == 0)
            QTest::keyClicks(callout->EditControl(), "Typed words wrap round");
        // The editor has to close before the ink is measured, as an open one keeps the text out of
        // the image.
        callout->Select(false, 0);
        inkAt[i] = RenderedInk(*callout, {400, 250});
    }
    ASSERT_LT(inkAt[0].left, inkAt[0].right) << "the text was drawn";
    EXPECT_EQ(callout->GetText(), "Typed words wrap round");
    // Both images are drawn at document size, so the ink should agree whatever the view's zoom
    // was; the tolerances leave a few pixels for rounding.
    EXPECT_NEAR(inkAt[1].left, inkAt[0].left, 2);
    EXPECT_NEAR(inkAt[1].top, inkAt[0].top, 2);
    EXPECT_NEAR(inkAt[1].right, inkAt[0].right, 3);
    EXPECT_NEAR(inkAt[1].bottom, inkAt[0].bottom, 3);
    // Inside the text rectangle, not at the view's offset.
    const Rect inner = callout->CalloutOutline()->GetInnerRect();
    EXPECT_GE(inkAt[0].left, inner.left);
    EXPECT_LE(inkAt[0].right, inner.right);
}

TEST(CalloutEditor, NoTextIsRenderedWhileTheEditorIsOpen)
{
    LOGFONTW font;
    font.lfHeight = -16;
    CanvasWidget view;
    auto callout = NewCallout(font, {10, 10, 300, 150});
    callout->AttachEditor(&view);
    callout->EditControl()->setPlainText("shown by the editor");
    callout->Select(true, 0);
    const Rect open = RenderedInk(*callout, {320, 200});
    EXPECT_GT(open.left, open.right) << "no ink while editing";
    callout->EndEdit();
    const Rect closed = RenderedInk(*callout, {320, 200});
    EXPECT_LT(closed.left, closed.right);
}

TEST(CalloutEditor, VerticalAlignmentMovesTheRenderedText)
{
    const LOGFONTW font = TextFont();
    CanvasWidget view;
    auto callout = NewCallout(font, {0, 0, 300, 200});
    callout->AttachEditor(&view);
    callout->EditControl()->setPlainText("one line");
    int tops[3] = {};
    // Alignments 0, 1 and 2 put the line at the top, middle and bottom; in a box 200 high the ink
    // of the middle one should begin near 100.
    for (int32_t alignment = 0; alignment < 3; ++alignment) {
        callout->SetVerticalAlign(alignment);
        tops[alignment] = RenderedInk(*callout, {320, 220}).top;
    }
    EXPECT_LT(tops[0], 30);
    EXPECT_NEAR(tops[1], 100, 15);
    EXPECT_GT(tops[2], 150);
}
