/*
 * Applies the view's blur, highlight, eraser and crop, the document's colour replacement and the
 * area-editing calls to small known pictures, then compares pixels, rectangles and undo results.
 * Each test starts its document through NewFromPixels, mostly by way of the picture helpers, and
 * hands rectangles straight to the view, so no mouse input is involved. Tool rectangles are in
 * document coordinates, while pixel checks are in layer coordinates; the two agree unless the
 * layer has been moved or the canvas cropped. Crop and colour replacement leave a new two-object
 * document, so those tests look up the top image layer again instead of keeping the earlier
 * pointer.
 */
#include "annotation/AlphaImage.h"
#include "annotation/Canvas.h"
#include "annotation/DocumentLinks.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/tests/WorkImageHost.h"
#include "imaging/ArgbComposite.h"
#include "imaging/CaptureBuffers.h"
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Point;
using platform::Rect;

namespace {

// Opaque and in 0xAARRGGBB order, the order QImage::pixel returns, so pixels can be compared with
// it directly.
constexpr uint32_t kPictureColor = 0xFF2060A0u;
// Yellow at alpha 0x80, so a tinted pixel differs from both this colour and the picture beneath
// it.
constexpr uint32_t kHighlight = 0x80FFFF00u;

// The members are built in declaration order before the constructor body runs. The document starts
// without a picture; each test makes the one it needs.
class ViewAreaToolsTest : public ::testing::Test {
protected:
    ViewAreaToolsTest()
    {
        // Settings written by the tools from here on stay in memory and do not reach the stored
        // user settings.
        platform::setUserSettings(platform::SettingsStore::inMemory());
        window.resize(800, 600);
        view.setFixedSize(600, 400);
    }

    // A checkerboard picture: every blurred pixel changes.
    CDDBImage* NewCheckerPicture(int width, int height)
    {
        std::vector<uint32_t> pixels(size_t(width) * size_t(height));
        // Pixels with an even coordinate sum are black and those with an odd sum white: (0, 0) is
        // black, (1, 0) white. The crop test relies on this parity to tell where a cut began.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[size_t(y) * size_t(width) + size_t(x)] = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
        // EXPECT and not ASSERT, because an ASSERT macro can only be used in a function that
        // returns void. Callers that dereference the layer can assert on the returned pointer
        // themselves.
        EXPECT_EQ(doc.NewFromPixels(pixels.data(), width, height, "Shot", 96), 1);
        return doc.FindTopImageLayer();
    }
    CDDBImage* NewPlainPicture(int width, int height, uint32_t color = kPictureColor)
    {
        const std::vector<uint32_t> pixels(size_t(width) * size_t(height), color);
        EXPECT_EQ(doc.NewFromPixels(pixels.data(), width, height, "Shot", 96), 1);
        return doc.FindTopImageLayer();
    }

    platform::MessageRecorder messages;
    CImgEditDoc doc;
    WorkImageHost host{doc};
    QWidget window;
    // Declared last and so destroyed first. The view works on doc and is a child of window; being
    // destroyed before its parent, it leaves the parent's child list and is not deleted a second
    // time.
    CImgEditView view{doc, &window};
};

// The rectangle, in layer pixels, outside which two pictures are the same.
Rect ChangedRect(const QImage& a, const QImage& b)
{
    // Starts inside out, so the first differing pixel sets all four edges. Right and bottom are
    // exclusive: differences at (10, 10) and (49, 39) give {10, 10, 50, 40}. The loops use the
    // size of a, so b must be at least as large.
    Rect r{a.width(), a.height(), 0, 0};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
    // With no difference the rectangle is still {width, height, 0, 0}. Turning it into Rect{} lets
    // callers compare against one fixed value for "unchanged".
    return r.isEmpty() ? Rect{} : r;
}

TEST_F(ViewAreaToolsTest, BlurMovesTheDocumentRectangleIntoTheLayerAndUndoRestoresIt)
{
    CDDBImage* layer = NewCheckerPicture(200, 120);
    ASSERT_NE(layer, nullptr);
    // With the layer at (100, 50), the document rectangle {110, 60, 150, 90} becomes {10, 10, 50,
    // 40} in the layer. A blur that skipped the conversion would change the wrong pixels.
    layer->MoveToPoint({100, 50});
    // A deep copy, so later edits to the layer's pixels cannot reach the reference picture.
    const QImage before = layer->GetImage().copy();

    view.ApplyBlur({110, 60, 150, 90});
    EXPECT_EQ(ChangedRect(before, layer->GetImage()), (Rect{10, 10, 50, 40}));
    EXPECT_EQ(view.GetFocusedObject(), layer);
    EXPECT_TRUE(layer->IsSelected());
    EXPECT_TRUE(doc.IsModified());

    view.OnEditUndo();
    EXPECT_EQ(ChangedRect(before, layer->GetImage()), Rect{});
    view.OnEditRedo();
    EXPECT_EQ(ChangedRect(before, layer->GetImage()), (Rect{10, 10, 50, 40}));
}

TEST_F(ViewAreaToolsTest, TwoHundredBlursOfAScreenSizedLayerKeepUndoMemoryBounded)
{
    CDDBImage* layer = NewCheckerPicture(1920, 1080);
    ASSERT_NE(layer, nullptr);
    const QImage original = layer->GetImage().copy();
    constexpr int64_t kLayerBytes = int64_t(1920) * 1080 * 4;
    constexpr int64_t kAreaBytes = int64_t(300) * 200 * 4;
    constexpr int kBlurs = 200;
    for (int i = 0; i < kBlurs; ++i) {
        // The rectangles stay inside the layer: x + 300 is at most 1899 of 1920 and y + 200 at
        // most 1059 of 1080. Many of them overlap, so the original only returns if the steps are
        // undone in strict reverse order.
        const int x = (i * 37) % 1600;
        const int y = (i * 23) % 860;
        view.ApplyBlur({x, y, x + 300, y + 200});
    }
    const QImage blurred = layer->GetImage().copy();

    // At most the picture before the first blur and each blur's rectangle:
    // about 56 MB, where a copy of the layer per blur would be 1.66 GB.
    const int64_t bound = kLayerBytes + kBlurs * kAreaBytes;
    EXPECT_LE(layer->UndoStack().HeldPixelBytes(), bound);
    // Only writes the figure to the test report; the check is the line above.
    RecordProperty("undoPixelBytes", std::to_string(layer->UndoStack().HeldPixelBytes()));

    for (int i = 0; i < kBlurs; ++i)
        view.OnEditUndo();
    EXPECT_TRUE(layer->GetImage() == original);
    // Both stacks together must fit the same bound, so moving a step from undo to redo may not add
    // a second set of pixels.
    EXPECT_LE(layer->UndoStack().HeldPixelBytes() + layer->RedoStack().HeldPixelBytes(), bound);
    RecordProperty("redoPixelBytes", std::to_string(layer->RedoStack().HeldPixelBytes()));

    for (int i = 0; i < kBlurs; ++i)
        view.OnEditRedo();
    EXPECT_TRUE(layer->GetImage() == blurred);
}

TEST_F(ViewAreaToolsTest, HighlightTintsTheAreaWithTheGivenColourOnly)
{
    CDDBImage* layer = NewPlainPicture(100, 80);
    const QImage before = layer->GetImage().copy();
    view.ApplyHighlight({10, 20, 30, 25}, kHighlight);
    const QImage& pixels = layer->GetImage();
    EXPECT_EQ(ChangedRect(before, pixels), (Rect{10, 20, 30, 25}));
    // The area is half open: (10, 20) and (29, 24) are its first and last pixels, while (30, 24)
    // and (9, 20) lie just outside and must keep the picture colour.
    EXPECT_EQ(pixels.pixel(10, 20), CompositeARGB(kHighlight, kPictureColor));
    EXPECT_EQ(pixels.pixel(29, 24), CompositeARGB(kHighlight, kPictureColor));
    EXPECT_EQ(pixels.pixel(30, 24), kPictureColor);
    EXPECT_EQ(pixels.pixel(9, 20), kPictureColor);
    view.OnEditUndo();
    EXPECT_EQ(layer->GetImage().pixel(10, 20), kPictureColor);
}

TEST_F(ViewAreaToolsTest, EraserRefusesAnEmptyAreaAndDrawsAnewAfterAnErase)
{
    CDDBImage* layer = NewPlainPicture(100, 100);
    view.SetToolState(CImgEditView::kEraserAreaPending);
    // No width, no height, and a right and bottom edge before the left and top. Each must be
    // refused with the tool still pending and no undo entry made.
    for (const Rect& empty : {Rect{10, 10, 10, 40}, Rect{10, 40, 30, 40}, Rect{30, 30, 20, 20}}) {
        view.ApplyEraser(empty);
        EXPECT_EQ(view.GetToolState(), CImgEditView::kEraserAreaPending);
        EXPECT_FALSE(view.Selection().CanUndo());
    }

    view.ApplyEraser({10, 10, 20, 20});
    // Erased pixels become 0, fully transparent. Counting over the whole picture shows that the 10
    // x 10 area was cleared and nothing else.
    int transparent = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            transparent += layer->GetImage().pixel(x, y) == 0u;
    EXPECT_EQ(transparent, 100);
    EXPECT_EQ(layer->GetImage().pixel(10, 10), 0u);
    EXPECT_EQ(view.GetToolState(), 19);
}

TEST_F(ViewAreaToolsTest, WithoutAPictureLayerTheAreaToolsDoNothing)
{
    // A null pixel pointer still succeeds with 1 but gives a document without an image layer,
    // which is the state this test needs.
    ASSERT_EQ(doc.NewFromPixels(nullptr, 100, 100, "Empty", 96), 1);
    EXPECT_FALSE(view.CanUseAreaTools());
    view.SetToolState(CImgEditView::kEraserAreaPending);
    view.ApplyBlur({0, 0, 50, 50});
    view.ApplyHighlight({0, 0, 50, 50}, kHighlight);
    view.ApplyEraser({0, 0, 50, 50});
    EXPECT_FALSE(view.Selection().CanUndo());
    EXPECT_EQ(view.GetFocusedObject(), nullptr);
    EXPECT_EQ(view.GetToolState(), CImgEditView::kEraserAreaPending);
    EXPECT_FALSE(doc.IsModified());

    NewPlainPicture(10, 10);
    EXPECT_TRUE(view.CanUseAreaTools());
}

TEST_F(ViewAreaToolsTest, CropMakesTheAreaTheNewPictureAndRefusesAnEmptyOne)
{
    NewCheckerPicture(120, 90);
    // The green mark covers only (0, 0) to (9, 9). After the crop (5, 5) is green, and (11, 10),
    // with the odd sum 21, is still white.
    doc.AddImageFromBitmap([] {
        QImage mark(10, 10, QImage::Format_ARGB32);
        mark.fill(0xFF00FF00u);
        return mark;
    }());

    for (const Rect& empty : {Rect{10, 10, 10, 50}, Rect{40, 40, 20, 60}, Rect{}}) {
        view.ApplyCrop(empty);
        EXPECT_EQ(host.shown, 0);
        EXPECT_EQ(doc.GetCanvasSize(), (platform::Size{120, 90}));
    }

    // What a double-click with the crop tool chooses: the whole canvas.
    view.ApplyCrop({0, 0, 120, 90});
    EXPECT_EQ(host.shown, 1);
    EXPECT_EQ(host.titleId, 7454);
    // The canvas and one picture remain: the mark has been merged into the cut picture and is no
    // longer an object of its own.
    ASSERT_EQ(doc.GetObjects().GetSize(), 2);
    CDDBImage* whole = doc.FindTopImageLayer();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetImage().size(), QSize(120, 90));
    EXPECT_EQ(whole->GetImage().pixel(5, 5), 0xFF00FF00u);
    EXPECT_EQ(whole->GetImage().pixel(11, 10), 0xFFFFFFFFu);

    view.ApplyCrop({10, 20, 50, 60});
    CDDBImage* cut = doc.FindTopImageLayer();
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetImage().size(), QSize(40, 40));
    // Pixel (0, 0) of the cut was (10, 20), sum 30 and black; its neighbour was (11, 20), sum 31
    // and white. A cut shifted by one pixel would swap them.
    EXPECT_EQ(cut->GetImage().pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(cut->GetImage().pixel(1, 0), 0xFFFFFFFFu);
}

TEST_F(ViewAreaToolsTest, UndoOfACropBringsBackTheObjectsAndTheCanvasAndRedoCutsAgain)
{
    NewPlainPicture(160, 120);
    CDrawable* box = doc.NewDrawing(1);
    box->SetOutlineRect({10, 10, 50, 40});
    CDrawable* line = doc.NewDrawing(0);
    line->SetOutlineRect({60, 20, 140, 90});
    doc.NewLabel(100, 60);
    // Canvas, picture, two drawings and a label, in that order; the class checks after Undo depend
    // on these positions.
    ASSERT_EQ(doc.GetObjects().GetSize(), 5);
    // Settles the layout before the canvas size and the contents are recorded, since both are
    // compared exactly after Undo.
    view.RecalcLayout();
    const platform::Size canvas = doc.GetCanvasSize();
    const QByteArray document = doc.ContentsBytes();

    view.ApplyCrop({20, 15, 120, 75});
    ASSERT_EQ(doc.GetObjects().GetSize(), 2);
    const QImage cut = doc.FindTopImageLayer()->GetImage().copy();
    EXPECT_EQ(cut.size(), QSize(100, 60));

    view.OnEditUndo();
    ASSERT_EQ(doc.GetObjects().GetSize(), 5);
    EXPECT_EQ(doc.GetObjects().GetAt(2)->GetRuntimeClass()->name, std::string("CDrawings"));
    EXPECT_EQ(doc.GetObjects().GetAt(3)->GetRuntimeClass()->name, std::string("CLineDrawing"));
    EXPECT_EQ(doc.GetObjects().GetAt(4)->GetRuntimeClass()->name, std::string("CLabel"));
    EXPECT_EQ(doc.GetCanvasSize(), canvas);
    EXPECT_EQ(doc.ContentsBytes(), document);
    // Undo restores identical contents, yet the document still counts as modified.
    EXPECT_TRUE(doc.IsModified());

    view.OnEditRedo();
    ASSERT_EQ(doc.GetObjects().GetSize(), 2);
    EXPECT_EQ(doc.FindTopImageLayer()->GetImage(), cut);

    // An edit after the crop is undone first; the next Undo brings the
    // objects back.
    doc.NewLabel(30, 30);
    view.SelectNewObject(doc.GetObjects().GetAt(2));
    ASSERT_EQ(doc.GetObjects().GetSize(), 3);
    view.OnEditUndo();
    // Undoing the addition marks the label deleted but keeps it in the array, so the object count
    // would not show this step.
    EXPECT_TRUE(doc.GetObjects().GetAt(2)->IsDeleted());
    view.OnEditUndo();
    EXPECT_EQ(doc.GetObjects().GetSize(), 5);
    EXPECT_EQ(doc.ContentsBytes(), document);
}

TEST_F(ViewAreaToolsTest, ReplaceColorSwapsTheByteOrderAndMergesTheAnnotations)
{
    NewPlainPicture(60, 40, 0xFF2060A0u);
    doc.AddImageFromBitmap([] {
        QImage mark(10, 10, QImage::Format_ARGB32);
        mark.fill(0xFF30C050u);
        return mark;
    }());
    ASSERT_EQ(doc.GetObjects().GetSize(), 3);

    // The three channels differ within each colour, so reading either one with red and blue
    // exchanged would fail the check at (30, 30).
    doc.ReplaceColor(0xFF2060A0u, 0xFF0A0B0Cu);
    EXPECT_EQ(host.shown, 1);
    ASSERT_EQ(doc.GetObjects().GetSize(), 2);
    const QImage& merged = doc.FindTopImageLayer()->GetImage();
    // Alpha is masked off, so only the colour is compared. (30, 30) lies beside the mark and is
    // replaced; (5, 5) lies in the mark and keeps its own colour.
    EXPECT_EQ(merged.pixel(30, 30) & 0xFFFFFFu, 0x0A0B0Cu);
    EXPECT_EQ(merged.pixel(5, 5) & 0xFFFFFFu, 0x30C050u);
}

TEST_F(ViewAreaToolsTest, AreaEditsHoldTheAreaOnTheCanvas)
{
    NewPlainPicture(100, 80);
    view.SetArea({10, 10, 11, 20});
    // Each -1 pulls an edge inwards: top 10 to 11, bottom 20 to 19, left 10 to 11. The right edge
    // would reach 10 and is held at 11, so the width stops at zero.
    view.ResizeArea(-1, -1, -1, -1);
    EXPECT_EQ(view.GetArea(), (Rect{11, 11, 11, 19}));
    view.SetArea({0, 0, 30, 30});
    // Moving gives {-5, 0, 25, 30}, which is then cut to the canvas, so the area gets narrower
    // instead of stopping at the border.
    view.MoveArea(-5, 0);
    EXPECT_EQ(view.GetArea(), (Rect{0, 0, 25, 30}));
    EXPECT_TRUE(view.EditAreaByKey('O', false, false));
    // The key grows each edge by one; left and top would become -1 and are held at 0.
    EXPECT_EQ(view.GetArea(), (Rect{0, 0, 26, 31}));
    // Hit 1 is the top left corner and 9 the inside of the area. DragArea takes the same numbers,
    // so 9 below moves the whole area.
    EXPECT_EQ(view.AreaHitTest({0, 0}), 1);
    EXPECT_EQ(view.AreaHitTest({13, 15}), 9);

    // A whole-area drag to the canvas border shrinks the area there.
    view.DragArea({60, 50, 90, 70}, 9, 30, 30);
    // The move gives {90, 80, 120, 100}; clipping to the 100 x 80 canvas leaves a height of zero.
    EXPECT_EQ(view.GetArea(), (Rect{90, 80, 100, 80}));
    // Handle 8 is the left edge. 60 + 50 = 110 would pass the right edge, so it stops at 90 and
    // the area does not turn inside out.
    view.DragArea({60, 50, 90, 70}, 8, 50, 0);
    EXPECT_EQ(view.GetArea(), (Rect{90, 50, 90, 70}));
}

}  // namespace
