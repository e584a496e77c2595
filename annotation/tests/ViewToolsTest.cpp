/*
 * Drives a real CImgEditView over a real document with synthetic Qt mouse and key events, then
 * checks tool state, cursor, object rectangles, undo steps and saved files. ViewToolsTest builds
 * the document, the view and a scripted ToolHost, and its helpers turn document coordinates into
 * viewport gestures. A hover settles the tool state and hit code, a press starts the action, moves
 * carry it on and the release finishes it. DragOutTest adds a drop target that the test picks.
 * Some settings are process globals, so tests set what they need from them before their gestures.
 */
#include "annotation/Callout.h"
#include "annotation/DDBImage.h"
#include "annotation/DrawingObjectOutline.h"
#include "annotation/Drawings.h"
#include "annotation/HitCodes.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/Label.h"
#include "annotation/LineDrawing.h"
#include "annotation/LineDrawingOutline.h"
#include "annotation/LineEnds.h"
#include "annotation/NullDocumentHost.h"
#include "annotation/ViewCursors.h"
#include "annotation/tests/TestSupport.h"
#include "common/CommandIds.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/XDialogCheckColor.h"
#include "imaging/XImage.h"
#include "platform/core/MessageRecorder.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/richtext/RichTextEdit.h"
#include "platform/settings/SettingsStore.h"
#include "settings/AnnotationToolState.h"
#include "settings/FileNameSettings.h"
#include "settings/MyWorkOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using platform::Point;
using platform::Rect;

namespace {

constexpr uint32_t kPictureColor = 0xFF2060A0u;

// The ribbon, My Work and the explorer as the tests want them.
class ToolHost : public NullDocumentHost {
public:
    int calloutCode = 0;
    int drawingCode = CDrawings::ShapeRectangle;
    uint32_t highlight = 0x80FFFF00u;
    std::function<DragOutTarget(QPoint)> targetAt;
    QString title;
    int added = 0;

    int CalloutShapeCode() override { return calloutCode; }
    int DrawingShapeCode() override { return drawingCode; }
    uint32_t HighlightColor() override { return highlight; }
    DragOutTarget DragOutTargetAt(QPoint global) override { return targetAt ? targetAt(global) : DragOutTarget{}; }
    QString StoredImageTitle(int) override { return title; }
    // The count doubles as the new entry's number, so the latest stored entry is found under
    // host.added.
    int AddToMyWork(const QString&) override { return ++added; }
    // Empty: nothing is stored.
    QString storeFolder;
    QString StoredDocumentPath(int entry) override { return StoredPath(entry, "qvd"); }
    QString StoredImagePath(int entry) override { return StoredPath(entry, "jpg"); }
    QString StoredPath(int entry, const char* extension) const
    {
        return storeFolder.isEmpty() ? QString()
                                     : QStringLiteral("%1/%2.%3").arg(storeFolder).arg(entry).arg(extension);
    }
    void ApplyWorkImageResult() override { ++workImageResults; }
    int workImageResults = 0;
};

// A shape whose whole box answers one hit code.
class FixedHitDrawing : public CTestDrawing {
public:
    using CTestDrawing::CTestDrawing;
    // Code 0 means no hit. A deleted shape answers 0 as well, so the pointer finds what lies
    // beneath it.
    int HitTest(Point pt) const override { return !IsDeleted() && GetOutlineRect().contains(pt) ? code : 0; }
    int code = HitMove;
};

// The cursor the viewport shows: a system shape, or a program cursor id.
int CursorOf(const QWidget* widget)
{
    const QCursor cursor = widget->cursor();
    if (cursor.shape() != Qt::BitmapCursor)
        return cursor.shape();
    // Program cursors are bitmaps without a shape of their own, so they are told apart by pixmap
    // cache key, which copies of the same pixmap share. The list has to name each program cursor a
    // test expects; an unlisted one gives -1.
    for (const int id : {kCursorOverMyWork, kCursorLabelTool, kCursorDragPicture, kCursorColorChecker,
                         kCursorImageLayer, kCursorOverExplorer})
        if (cursor.pixmap().cacheKey() == ProgramCursor(id).pixmap().cacheKey())
            return id;
    return -1;
}

// Swaps the user settings for a store in memory, so the tests neither read nor write the settings
// of the machine.
struct InMemorySettings {
    InMemorySettings() { platform::setUserSettings(platform::SettingsStore::inMemory()); }
};

// The members are set up in declaration order; the constructor body does what needs them all:
// installing the host, resetting the tool state, showing the window and registering the view's
// commands.
class ViewToolsTest : public ::testing::Test {
protected:
    ViewToolsTest()
    {
        hostInstalled.emplace(g_DocumentHost, host);
        // A global that outlives each test: a drawStyle, drawLineStyle or ribbonTool left by an
        // earlier one would change how the tools behave here.
        g_AnnotationToolState = AnnotationToolState();
        window.resize(900, 700);
        // Leaves free space around a 400 x 300 picture, which the tests hover and click to be
        // outside the canvas.
        view.setFixedSize(600, 400);
        window.show();
        view.RegisterCommands(commands);
    }
    ~ViewToolsTest() override
    {
        // The dialogs are static and their lambdas may capture locals of the test by reference, so
        // they are dropped before the next test can call them.
        CImgEditView::SetColorCheckDialogs({});
        // Ends the installation while host, doc and view still exist.
        hostInstalled.reset();
    }

    void NewPicture(int width, int height, uint32_t color = kPictureColor)
    {
        const std::vector<uint32_t> pixels(size_t(width) * size_t(height), color);
        ASSERT_EQ(doc.NewFromPixels(pixels.data(), width, height, "Shot", 96), 1);
    }
    FixedHitDrawing* AppendFixed(const Rect& rect, int code)
    {
        auto drawing = std::make_unique<FixedHitDrawing>(rect);
        drawing->code = code;
        // The document takes ownership in AppendObject, so the raw pointer is taken first. Undo
        // and Delete only mark an object deleted, which keeps such pointers usable for later
        // checks.
        FixedHitDrawing* raw = drawing.get();
        doc.AppendObject(std::move(drawing));
        view.ClearSelection();
        return raw;
    }
    // New objects go to the end of the list, above the canvas at index 0 and the picture at index
    // 1.
    CDrawable* Top() const { return doc.GetObjects().GetAt(doc.GetObjects().GetSize() - 1); }
    QWidget* Viewport() { return view.viewport(); }
    QPoint At(Point document) { return view.DocumentToClient(document).toQPoint(); }
    // Qt drops a move to where the pointer already is: the pointer comes
    // from the next pixel.
    void Hover(Point document)
    {
        QTest::mouseMove(Viewport(), At(document) + QPoint(1, 1));
        QTest::mouseMove(Viewport(), At(document));
    }
    void Click(Point document, Qt::KeyboardModifiers modifiers = {})
    {
        Hover(document);
        QTest::mousePress(Viewport(), Qt::LeftButton, modifiers, At(document));
        QTest::mouseRelease(Viewport(), Qt::LeftButton, modifiers, At(document));
    }
    // A drag in steps, the way a hand moves: hover, press, two moves, release.
    void Drag(Point from, Point to, Qt::KeyboardModifiers modifiers = {})
    {
        // The hover must come first: it gives the view the hit code and ready state for the start
        // point. Positions are mapped again at each step in case the canvas has moved.
        Hover(from);
        QTest::mousePress(Viewport(), Qt::LeftButton, modifiers, At(from));
        QTest::mouseMove(Viewport(), At({(from.x + to.x) / 2, (from.y + to.y) / 2}));
        QTest::mouseMove(Viewport(), At(to));
        QTest::mouseRelease(Viewport(), Qt::LeftButton, modifiers, At(to));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&view, key, modifiers); }
    // A click beside the canvas, where nothing is hit: the selection goes.
    void Deselect() { Click({-20, 200}); }
    int UndoAll()
    {
        int steps = 0;
        while (commands.execute(ID_EDIT_UNDO))
            ++steps;
        return steps;
    }

    // First member, so the settings are in memory before doc and view are constructed.
    InMemorySettings settings;
    ToolHost host;
    platform::MessageRecorder messages;
    platform::CommandRegistry commands;
    CImgEditDoc doc;
    QWidget window;
    // Declared after doc, which it works on, and after window, its Qt parent. It is therefore
    // destroyed before window and takes itself off the parent's child list, so window does not
    // delete it a second time.
    CImgEditView view{doc, &window};
    std::optional<platform::WireInstallation<DocumentHost>> hostInstalled;
};

}  // namespace

TEST_F(ViewToolsTest, HoverCodesSetTheStateAndTheCursor)
{
    NewPicture(400, 300);
    FixedHitDrawing* drawing = AppendFixed({100, 60, 200, 120}, 0);
    struct Case {
        int code;
        int cursor;
        int state;
    };
    // Opposite corners share a diagonal cursor. HitCentre alone leads to state 3 with the text
    // cursor; the other codes give state 1 whatever cursor they show.
    const Case cases[] = {
        {HitTopLeft, Qt::SizeFDiagCursor, 1},
        {HitTop, Qt::SizeVerCursor, 1},
        {HitTopRight, Qt::SizeBDiagCursor, 1},
        {HitRight, Qt::SizeHorCursor, 1},
        {HitBottomRight, Qt::SizeFDiagCursor, 1},
        {HitBottom, Qt::SizeVerCursor, 1},
        {HitBottomLeft, Qt::SizeBDiagCursor, 1},
        {HitLeft, Qt::SizeHorCursor, 1},
        {HitMove, Qt::SizeAllCursor, 1},
        {18, Qt::SizeAllCursor, 1},
        {HitCentre, Qt::IBeamCursor, 3},
        {HitVertex, Qt::CrossCursor, 1},
        {17, Qt::CrossCursor, 1},
        {11, kCursorImageLayer, 1},
    };
    for (const Case& c : cases) {
        drawing->code = c.code;
        // Going outside first makes the second hover a fresh arrival, so state and cursor are
        // worked out again for the new code instead of being left from the last case.
        Hover({-30, -30});
        Hover({150, 90});
        EXPECT_EQ(view.GetToolState(), c.state) << c.code;
        EXPECT_EQ(CursorOf(Viewport()), c.cursor) << c.code;
        EXPECT_EQ(view.GetHitCode(), c.code);
    }

    // Nothing at all, outside the canvas.
    Hover({-30, -30});
    EXPECT_EQ(view.GetToolState(), 0);
    EXPECT_EQ(CursorOf(Viewport()), Qt::ArrowCursor);
    // An active object keeps its state over nothing.
    view.SetToolState(CImgEditView::kObjectActive);
    Hover({-35, -35});
    EXPECT_EQ(view.GetToolState(), CImgEditView::kObjectActive);

    // Over a selected group of two: size-all, and a press moves the group.
    drawing->code = HitMove;
    FixedHitDrawing* other = AppendFixed({250, 60, 300, 120}, HitMove);
    view.AddToSelection(drawing);
    view.AddToSelection(other);
    Hover({150, 90});
    EXPECT_EQ(view.GetToolState(), CImgEditView::kGroupReady);
    EXPECT_EQ(CursorOf(Viewport()), Qt::SizeAllCursor);
}

TEST_F(ViewToolsTest, ToolStatesShowTheirCursorOverTheCanvasAndSkipTheHitTest)
{
    NewPicture(400, 300);
    AppendFixed({100, 60, 200, 120}, HitMove);
    struct Case {
        void (CImgEditView::*select)();
        int state;
        int cursor;
        // The insert tools take the pointer as over the canvas anywhere.
        bool insideBeyondTheCanvas;
    };
    const Case cases[] = {
        {&CImgEditView::SelectCalloutTool, 8, Qt::CrossCursor, true},
        {&CImgEditView::SelectDrawTool, 9, Qt::CrossCursor, true},
        {&CImgEditView::SelectLabelTool, 11, kCursorLabelTool, false},
        {&CImgEditView::SelectBlurTool, 13, Qt::CrossCursor, false},
        {&CImgEditView::SelectCropTool, 14, Qt::CrossCursor, false},
        {&CImgEditView::SelectHighlightTool, 16, Qt::CrossCursor, false},
        {&CImgEditView::SelectColorCheckerTool, 18, kCursorColorChecker, false},
        {&CImgEditView::SelectEraserTool, 19, Qt::CrossCursor, false},
    };
    for (const Case& c : cases) {
        // Drops the previous tool. The flag is set again because the crop tool clears it, and the
        // cases after it would otherwise start with a canvas that no longer follows its objects.
        view.SetTool(0);
        doc.m_canvasFollowsObjects = true;
        (view.*c.select)();
        Hover({150, 90});
        // The pointer is over a shape that answers HitMove; a hit test would replace the tool's
        // state with 1, so an unchanged state shows it was skipped.
        EXPECT_EQ(view.GetToolState(), c.state);
        EXPECT_EQ(CursorOf(Viewport()), c.cursor) << c.state;
        EXPECT_TRUE(view.IsPointerOverCanvas());
        // Beyond the canvas's bottom right the pointer is outside.
        Hover({420, 310});
        // (420, 310) lies 20 and 10 pixels past a 400 x 300 canvas; the callout and draw tools
        // accept it, the others fall back to the arrow.
        EXPECT_EQ(view.IsPointerOverCanvas(), c.insideBeyondTheCanvas) << c.state;
        EXPECT_EQ(CursorOf(Viewport()), c.insideBeyondTheCanvas ? c.cursor : int(Qt::ArrowCursor)) << c.state;
    }
    // The crop tool lets the canvas keep its own size; leaving the pending
    // crop gives it back to the objects.
    view.SetTool(0);
    view.SelectCropTool();
    EXPECT_FALSE(doc.m_canvasFollowsObjects);
    view.SetToolState(CImgEditView::kCropAreaPending);
    view.SetTool(0);
    EXPECT_TRUE(doc.m_canvasFollowsObjects);
}

TEST_F(ViewToolsTest, PressOutsideAManuallySizedCanvasOnlyClearsTheSelection)
{
    NewPicture(400, 300);
    FixedHitDrawing* drawing = AppendFixed({100, 60, 200, 120}, HitMove);
    view.FocusObject(drawing);
    // With the canvas size set by hand, a press beyond it may not select, drag or draw; it only
    // drops the focus.
    doc.m_canvasFollowsObjects = false;
    Click({420, 310});
    EXPECT_EQ(view.GetFocusedObject(), nullptr);
    EXPECT_FALSE(drawing->IsSelected());
    EXPECT_EQ(view.GetToolState(), 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "no drag-out starts";
    EXPECT_EQ(drawing->GetOutlineRect(), (Rect{100, 60, 200, 120}));
}

TEST_F(ViewToolsTest, PressOverAnObjectTracksItAndMakesItActive)
{
    NewPicture(400, 300);
    FixedHitDrawing* drawing = AppendFixed({100, 60, 200, 120}, HitMove);
    Hover({150, 90});
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, At({150, 90}));
    EXPECT_EQ(view.GetToolState(), CImgEditView::kTrackingObject);
    EXPECT_EQ(view.GetFocusedObject(), drawing);
    QTest::mouseMove(Viewport(), At({170, 100}));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At({170, 100}));
    EXPECT_EQ(view.GetToolState(), CImgEditView::kObjectActive);
    EXPECT_EQ(drawing->GetOutlineRect(), (Rect{120, 70, 220, 130}));
    EXPECT_TRUE(drawing->IsSelected());
    ASSERT_TRUE(commands.execute(ID_EDIT_UNDO));
    EXPECT_EQ(drawing->GetOutlineRect(), (Rect{100, 60, 200, 120}));
}

TEST_F(ViewToolsTest, RubberBandSelectsAGroupWhoseMoveIsOneUndoEntry)
{
    NewPicture(400, 300);
    FixedHitDrawing* first = AppendFixed({20, 20, 60, 60}, HitMove);
    FixedHitDrawing* second = AppendFixed({100, 100, 150, 150}, HitMove);
    // Appending objects may leave entries of its own, so the group move is measured as a
    // difference.
    const int entries = view.Selection().UndoStack().GetCount();
    view.SetToolState(CImgEditView::kRubberBandSelect);
    Drag({10, 10}, {160, 160});
    EXPECT_EQ(view.GetToolState(), CImgEditView::kGroupReady);
    ASSERT_EQ(view.Selection().GetSelection().GetCount(), 2);

    // The band ended at (160, 160), off both shapes; the group drag needs the pointer over a
    // member.
    Hover({40, 40});
    ASSERT_EQ(view.GetToolState(), CImgEditView::kGroupReady);
    Drag({40, 40}, {50, 45});
    EXPECT_EQ(first->GetOutlineRect(), (Rect{30, 25, 70, 65}));
    EXPECT_EQ(second->GetOutlineRect(), (Rect{110, 105, 160, 155}));
    EXPECT_TRUE(doc.IsModified());

    // One entry covers both members, and selecting by band adds none. A single undo therefore has
    // to bring back both rectangles.
    EXPECT_EQ(view.Selection().UndoStack().GetCount(), entries + 1);
    ASSERT_TRUE(commands.execute(ID_EDIT_UNDO));
    EXPECT_EQ(first->GetOutlineRect(), (Rect{20, 20, 60, 60}));
    EXPECT_EQ(second->GetOutlineRect(), (Rect{100, 100, 150, 150}));

    // A band that catches nothing, or none at all, still readies the group.
    view.SetToolState(CImgEditView::kRubberBandSelect);
    Click({300, 250});
    EXPECT_EQ(view.GetToolState(), CImgEditView::kGroupReady);
    EXPECT_TRUE(view.Selection().GetSelection().IsEmpty());
}

TEST_F(ViewToolsTest, InsertedCalloutAndLabelUndoAndRedo)
{
    NewPicture(400, 300);
    view.SelectCalloutTool();
    Drag({50, 50}, {150, 120});
    auto* callout = dynamic_cast<CCallout*>(Top());
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(view.GetToolState(), CImgEditView::kObjectActive);
    const Rect drawn = callout->GetOutlineRect();
    EXPECT_EQ(drawn.topLeft(), (Point{50, 50}));
    EXPECT_GE(drawn.width(), 99);

    ASSERT_TRUE(commands.execute(ID_EDIT_UNDO));
    EXPECT_TRUE(callout->IsDeleted()) << "the creation state was its only one";
    ASSERT_TRUE(commands.execute(ID_EDIT_REDO));
    EXPECT_FALSE(callout->IsDeleted());
    EXPECT_EQ(callout->GetOutlineRect(), drawn);

    view.SelectLabelTool();
    Click({250, 200});
    auto* label = dynamic_cast<CLabel*>(Top());
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->IsDeleted());
    EXPECT_FALSE(label->IsSelected());
    EXPECT_EQ(view.GetToolState(), CImgEditView::kInsertLabel) << "one label per press";
    Click({300, 200});
    EXPECT_NE(Top(), label);

    // The first undo takes away the second label, the next one the first label; the callout below
    // stays. Redo then brings back the first label, as the last one undone.
    ASSERT_TRUE(commands.execute(ID_EDIT_UNDO));
    ASSERT_TRUE(commands.execute(ID_EDIT_UNDO));
    EXPECT_TRUE(label->IsDeleted());
    ASSERT_TRUE(commands.execute(ID_EDIT_REDO));
    EXPECT_FALSE(label->IsDeleted());
}

TEST_F(ViewToolsTest, DrawToolStaysForLinesAndWithCtrl)
{
    NewPicture(400, 300);
    struct Case {
        int drawStyle;
        int shape;
        Qt::KeyboardModifiers modifiers;
        int stateAfter;
    };
    // A line tool stays for the next line without Ctrl. A rectangle hands over to the new object
    // unless Ctrl is held during the drag.
    for (const Case c : {Case{1, 0, {}, CImgEditView::kInsertDrawing},
                         Case{9, CDrawings::ShapeRectangle, {}, CImgEditView::kObjectActive},
                         Case{9, CDrawings::ShapeRectangle, Qt::ControlModifier, CImgEditView::kInsertDrawing}}) {
        g_AnnotationToolState.drawStyle = c.drawStyle;
        host.drawingCode = c.shape;
        view.SetTool(0);
        view.SelectDrawTool();
        Drag({60, 60}, {120, 100}, c.modifiers);
        EXPECT_EQ(view.GetToolState(), c.stateAfter) << c.drawStyle << " " << c.modifiers;
    }
}

TEST_F(ViewToolsTest, EscapeReturnsToSelectFromEveryState)
{
    NewPicture(400, 300);
    for (const int state : {1, 3, 4, 5, 6, 8, 9, 11, 13, 14, 15, 16, 18, 19, 20}) {
        g_AnnotationToolState.ribbonTool = state % 8;
        view.SetToolState(state);
        Key(Qt::Key_Escape);
        EXPECT_EQ(view.GetToolState(), 0) << state;
        // Ribbon values above 3 are reset to -1, the rest survive. State 14 sets 14 % 8 = 6 and
        // ends at -1; state 11 sets 3 and keeps 3.
        EXPECT_EQ(g_AnnotationToolState.ribbonTool, state % 8 > 3 ? -1 : state % 8) << state;
    }
}

TEST_F(ViewToolsTest, ArrowsMoveTheSelectionAndDeleteOnReleaseRemovesIt)
{
    NewPicture(400, 300);
    FixedHitDrawing* drawing = AppendFixed({100, 60, 200, 120}, HitMove);
    view.FocusObject(drawing);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(drawing->GetOutlineRect(), (Rect{101, 62, 201, 122}));
    QTest::keyPress(&view, Qt::Key_Delete);
    EXPECT_FALSE(drawing->IsDeleted()) << "Delete acts on the key's release";
    QTest::keyRelease(&view, Qt::Key_Delete);
    EXPECT_TRUE(drawing->IsDeleted());
    // Each key is an entry of its own: the first undo brings the shape back, the second takes off
    // only the last Down, 62 to 61.
    ASSERT_TRUE(commands.execute(ID_EDIT_UNDO));
    EXPECT_FALSE(drawing->IsDeleted());
    ASSERT_TRUE(commands.execute(ID_EDIT_UNDO));
    EXPECT_EQ(drawing->GetOutlineRect(), (Rect{101, 61, 201, 121}));
}

TEST_F(ViewToolsTest, CropAreaFromTheBandTheDoubleClickAndTheKeys)
{
    NewPicture(100, 80);
    view.SelectCropTool();
    Drag({10, 10}, {50, 40});
    ASSERT_EQ(view.GetToolState(), CImgEditView::kCropAreaPending);
    EXPECT_EQ(view.GetArea(), (Rect{10, 10, 50, 40}));

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Rect area;
    };
    for (const Case& c :
         {Case{Qt::Key_Left, Qt::ShiftModifier, {9, 10, 50, 40}},
          Case{Qt::Key_Left, Qt::ControlModifier, {9, 10, 49, 40}}, Case{Qt::Key_Up, Qt::ShiftModifier, {9, 9, 49, 40}},
          Case{Qt::Key_Down, Qt::ControlModifier, {9, 9, 49, 41}}, Case{Qt::Key_Right, {}, {10, 9, 50, 41}},
          Case{Qt::Key_I, {}, {11, 10, 49, 40}}, Case{Qt::Key_O, {}, {10, 9, 50, 41}}}) {
        Key(c.key, c.modifiers);
        EXPECT_EQ(view.GetArea(), c.area) << c.key << " " << c.modifiers;
    }
    // Each edge is held at the canvas by itself: moved into the border the
    // area shrinks; I on a pixel-wide area leaves it empty.
    view.SetArea({0, 0, 10, 80});
    Key(Qt::Key_Left);
    EXPECT_EQ(view.GetArea(), (Rect{0, 0, 9, 80}));
    view.SetArea({5, 0, 6, 80});
    // Moving both sides in would cross them, left at 6 and right at 5; they have to meet instead.
    Key(Qt::Key_I);
    EXPECT_EQ(view.GetArea().left, view.GetArea().right);

    // Dragging the left handle past the right edge stops there.
    view.SetArea({10, 10, 50, 40});
    // y = 25 is halfway between top 10 and bottom 40, where the left handle sits. The right edge
    // at 50 stops it although the pointer goes on to 80.
    Drag({10, 25}, {80, 25});
    EXPECT_EQ(view.GetArea(), (Rect{50, 10, 50, 40}));

    // With the crop tool and no area yet, a double-click takes the canvas.
    view.SetTool(0);
    view.SelectCropTool();
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, At({30, 30}));
    EXPECT_EQ(view.GetToolState(), CImgEditView::kCropAreaPending);
    EXPECT_EQ(view.GetArea(), (Rect{0, 0, 100, 80}));
}

TEST_F(ViewToolsTest, EraserBandThenEnterErasesAndDrawsAnew)
{
    NewPicture(100, 80);
    view.SelectEraserTool();
    Drag({10, 10}, {20, 20});
    ASSERT_EQ(view.GetToolState(), CImgEditView::kEraserAreaPending);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(view.GetToolState(), CImgEditView::kEraserTool);
    const auto* layer = dynamic_cast<const CDDBImage*>(doc.GetObjects().GetAt(1));
    ASSERT_NE(layer, nullptr);
    // Inside the band from (10, 10) to (20, 20) the picture is now fully transparent; the point
    // outside is still opaque.
    EXPECT_EQ(qAlpha(layer->GetImage().pixel(15, 15)), 0);
    EXPECT_EQ(qAlpha(layer->GetImage().pixel(25, 25)), 255);
}

TEST_F(ViewToolsTest, ColourCheckerReadsTheShownPixelAndReplacesTheColour)
{
    NewPicture(100, 80);
    QRgb shown = 0;
    // The first callback stands in for the check dialog and the second for the colour choice; the
    // second is needed only when the first returns kChangeColor.
    CImgEditView::SetColorCheckDialogs({
        [&](QRgb picked, QWidget*) {
            shown = picked;
            return XDialogCheckColor::kChangeColor;
        },
        [](const QColor&, QWidget*) { return std::optional<QColor>(QColor(10, 200, 30)); },
    });
    view.SelectColorCheckerTool();
    Click({40, 40});
    EXPECT_EQ(shown, kPictureColor);
    EXPECT_EQ(g_LastPickedColor, kPictureColor);
    EXPECT_EQ(g_LastReplaceColor, qRgb(10, 200, 30));
    ASSERT_EQ(host.workImageResults, 1);
    // The work image holds the flattened picture with the colour replaced
    // (COLORREF bytes: blue, green, red).
    EXPECT_EQ(g_pCaptureImage->GetPixel(5, 5), 0x1EC80Au);

    // Closing the check dialog changes nothing.
    CImgEditView::SetColorCheckDialogs({[](QRgb, QWidget*) { return int(QDialog::Accepted); }, {}});
    view.SelectColorCheckerTool();
    Click({40, 40});
    EXPECT_EQ(host.workImageResults, 1);
}

TEST_F(ViewToolsTest, ToolCommandsFollowTheToolStateAndTheDocument)
{
    auto query = [&](uint id) { return commands.query(id); };
    // The fixture registered the view's commands before these three were added. They get empty
    // handlers and the view registers again, so that its enabled and checked rules apply to them.
    commands.add(ID_TOOL_CROP, [] {});
    commands.add(ID_TOOL_ERASER, [] {});
    commands.add(ID_GROUP_SELECTION, [] {});
    view.RegisterCommands(commands);
    EXPECT_FALSE(query(ID_TOOL_CROP).enabled());
    EXPECT_FALSE(query(ID_TOOL_ERASER).enabled());
    EXPECT_FALSE(query(ID_GROUP_SELECTION).enabled());

    NewPicture(100, 80);
    EXPECT_TRUE(query(ID_TOOL_CROP).enabled());
    EXPECT_TRUE(query(ID_TOOL_ERASER).enabled());
    EXPECT_FALSE(query(ID_GROUP_SELECTION).enabled()) << "no annotation yet";
    AppendFixed({10, 10, 20, 20}, HitMove);
    EXPECT_TRUE(query(ID_GROUP_SELECTION).enabled());

    struct Case {
        uint id;
        std::vector<int> checkedIn;
    };
    for (const Case& c :
         {Case{ID_TOOL_CROP, {14, 15}}, Case{ID_TOOL_ERASER, {19, 20}}, Case{ID_GROUP_SELECTION, {5, 6, 7}}}) {
        for (const int state : {0, 4, 5, 6, 7, 8, 14, 15, 19, 20}) {
            view.SetToolState(state);
            // A command is checked in a run of states, not just one: crop in 14 and 15, for
            // instance, and unchecked in the other eight of the list.
            const bool expected = std::find(c.checkedIn.begin(), c.checkedIn.end(), state) != c.checkedIn.end();
            EXPECT_EQ(query(c.id).checked(), expected) << c.id << " in " << state;
        }
    }
}

class DragOutTest : public ViewToolsTest {
protected:
    DragOutTest()
    {
        EXPECT_TRUE(folder.isValid());
        NewPicture(100, 80);
        // Reads target when the view asks, so DragOutTo can change it between press and release.
        host.targetAt = [this](QPoint) { return target; };
    }
    // Press on the picture in the select state and release over the target.
    void DragOutTo(const DragOutTarget& over)
    {
        view.SetToolState(0);
        const QPoint from = At({40, 40});
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, from);
        target = over;
        // Only 30 pixels to the side; the view asks the host what lies there, so the real position
        // of the release does not matter.
        QTest::mouseMove(Viewport(), from + QPoint(30, 0));
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, from + QPoint(30, 0));
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(view.GetToolState(), 0);
    }
    // The two flags tell whether an item is under the pointer and whether it is a file: true,
    // false is a folder, true, true a file, and false, false empty space.
    static DragOutTarget Folder(const QString& path) { return {DragOutTarget::Kind::ExplorerTree, true, false, path}; }

    DragOutTarget target;
    QTemporaryDir folder;
};

TEST_F(DragOutTest, MyWorkTakesThePictureOnce)
{
    DragOutTo({DragOutTarget::Kind::MyWork, false, false, {}});
    EXPECT_EQ(host.added, 1);
    // The entry number kept in the document is what turns the second drop into a message instead
    // of another entry.
    EXPECT_EQ(doc.m_myWorkEntry, 1);
    DragOutTo({DragOutTarget::Kind::MyWork, false, false, {}});
    EXPECT_EQ(host.added, 1);
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(messages.requests().front().text, "This image is already on My Work bar.");
}

TEST_F(DragOutTest, AFolderGetsOnlyTheLastPartOfTheMyWorkTitle)
{
    doc.m_myWorkEntry = 3;
    // Mixes both separators, parent steps and doubled slashes; only what follows the last
    // separator may become the file name, or the save would land outside the folder.
    host.title = QStringLiteral("../..\\..//evil/../shot.png");
    DragOutTo(Folder(folder.path()));
    const QString saved = QDir(folder.path()).filePath("shot.png");
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(g_FileNameSettings.fileNameLastSave, saved);
    EXPECT_TRUE(messages.requests().isEmpty()) << "a new file needs no question";

    // An existing file is replaced only when the user says so.
    const qint64 size = QFileInfo(saved).size();
    {
        // Four known bytes in place of the picture make the answers visible by size: still 4 after
        // No, the full picture's size after Yes.
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("keep");
    }
    messages.scriptAnswers({platform::IDNO});
    DragOutTo(Folder(folder.path()));
    EXPECT_EQ(QFileInfo(saved).size(), 4);
    messages.scriptAnswers({platform::IDYES});
    DragOutTo(Folder(folder.path()));
    EXPECT_EQ(QFileInfo(saved).size(), size);
}

TEST_F(DragOutTest, AFileItemIsReplacedOnlyAfterYesAndAnEmptyTreeSpotTakesNothing)
{
    const QString path = QDir(folder.path()).filePath("old.png");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    messages.scriptAnswers({platform::IDNO});
    DragOutTo({DragOutTarget::Kind::ExplorerTree, true, true, path});
    EXPECT_EQ(QFileInfo(path).size(), 3);
    EXPECT_EQ(messages.requests().size(), 1);

    // Released over the tree but on no item: nothing is saved.
    DragOutTo({DragOutTarget::Kind::ExplorerTree, false, false, {}});
    EXPECT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(ViewToolsTest, DrawMoveResizeAndUndoEveryStepWithTheMouse)
{
    NewPicture(500, 380);
    // At actual size one document pixel is one screen pixel, so the drags below move things by
    // exact amounts.
    view.OnActualSize();

    // A rectangle.
    g_AnnotationToolState.drawStyle = 9;
    host.drawingCode = CDrawings::ShapeRectangle;
    view.SelectDrawTool();
    Drag({40, 40}, {140, 110});
    auto* rectangle = dynamic_cast<CDrawings*>(Top());
    ASSERT_NE(rectangle, nullptr);
    // Drawn from its 1 x 1 start: the drag widens that pixel.
    EXPECT_EQ(rectangle->GetOutlineRect(), (Rect{40, 40, 141, 111}));
    EXPECT_EQ(view.GetToolState(), CImgEditView::kObjectActive);

    // A line with an arrow head.
    g_AnnotationToolState.drawStyle = 1;
    g_AnnotationToolState.drawLineStyle = LineEndOpenArrow;
    host.drawingCode = CImgEditDoc::kLineDrawing;
    view.SelectDrawTool();
    Drag({200, 40}, {300, 100});
    auto* line = dynamic_cast<CLineDrawing*>(Top());
    ASSERT_NE(line, nullptr);
    const auto* lineOutline = dynamic_cast<const CDrawingObjectOutline*>(line->GetOutline());
    ASSERT_NE(lineOutline, nullptr);
    EXPECT_TRUE(HasArrowHead(lineOutline->GetLineEndStyle()));
    const auto* lineEnds = dynamic_cast<const CLineDrawingOutline*>(line->GetOutline());
    ASSERT_NE(lineEnds, nullptr);
    const Point lineStart = lineEnds->Start();
    EXPECT_EQ(view.GetToolState(), CImgEditView::kInsertDrawing) << "the line tool stays";

    // A numbered label.
    view.SelectLabelTool();
    Click({80, 250});
    auto* label = dynamic_cast<CLabel*>(Top());
    ASSERT_NE(label, nullptr);
    const Rect labelPlaced = label->GetOutlineRect();

    // A callout, with text typed into it.
    host.calloutCode = 0;
    view.SelectCalloutTool();
    Drag({250, 180}, {420, 300});
    auto* callout = dynamic_cast<CCallout*>(Top());
    ASSERT_NE(callout, nullptr);
    const Rect calloutDrawn = callout->GetOutlineRect();
    view.SetTool(0);
    const Point middle{(calloutDrawn.left + calloutDrawn.right) / 2, (calloutDrawn.top + calloutDrawn.bottom) / 2};
    // With no tool active the hover runs the hit test; the callout's middle counts as text, and
    // the click there opens its editor.
    Hover(middle);
    ASSERT_EQ(view.GetToolState(), CImgEditView::kOverText);
    Click(middle);
    ASSERT_NE(callout->EditControl(), nullptr);
    EXPECT_TRUE(callout->EditControl()->isVisible());
    QTest::keyClicks(callout->EditControl(), "Hello");
    EXPECT_EQ(callout->GetText(), "Hello");

    // Move each by its body, then resize the rectangle by a corner.
    Deselect();
    Drag({45, 75}, {55, 80});
    EXPECT_EQ(rectangle->GetOutlineRect(), (Rect{50, 45, 151, 116}));
    // The corner handle lies 3 pixels outside the corner at (151, 116). The shape is still
    // selected from the move, which keeps its handles active.
    Hover({154, 119});
    EXPECT_EQ(CursorOf(Viewport()), Qt::SizeFDiagCursor);
    Drag({154, 119}, {174, 129});
    EXPECT_EQ(rectangle->GetOutlineRect(), (Rect{50, 45, 171, 126}));

    Deselect();
    // (250, 70) is the middle of the line from (200, 40) to (300, 100). Moving its body shifts the
    // start by the same 10.
    Drag({250, 70}, {250, 80});
    EXPECT_EQ(lineEnds->Start(), (Point{lineStart.x, lineStart.y + 10}));

    Deselect();
    const Point labelMiddle{(labelPlaced.left + labelPlaced.right) / 2, (labelPlaced.top + labelPlaced.bottom) / 2};
    Drag(labelMiddle, {labelMiddle.x + 15, labelMiddle.y});
    EXPECT_EQ(label->GetOutlineRect().left, labelPlaced.left + 15);

    Deselect();
    // 3 pixels in from the left edge is the callout's rim, which moves it; a press in the middle
    // would go to the text.
    const Point ring{calloutDrawn.left + 3, middle.y};
    Drag(ring, {ring.x - 20, ring.y});
    EXPECT_EQ(callout->GetOutlineRect().left, calloutDrawn.left - 20);
    EXPECT_EQ(callout->GetText(), "Hello");

    // Every step undone: the annotations are gone, the rectangle first.
    const int steps = UndoAll();
    // Four insertions and five later drags came before; the bound stays below their sum and leaves
    // the exact number of entries open.
    EXPECT_GE(steps, 8);
    EXPECT_EQ(view.Selection().UndoStack().GetCount(), 0);
    // Undone objects stay in the document marked as deleted, so these pointers remain valid here.
    for (CDrawable* object : {static_cast<CDrawable*>(rectangle), static_cast<CDrawable*>(line),
                              static_cast<CDrawable*>(label), static_cast<CDrawable*>(callout)})
        EXPECT_TRUE(object->IsDeleted());
    EXPECT_FALSE(doc.HasAnnotations());
}

// My Work keeps each change as it is made. A drag goes on after the press,
// so what is kept is the shape at the release, not the point it started from;
// otherwise a later capture or open would drop the finished shape unasked.
TEST_F(ViewToolsTest, MyWorkKeepsADrawnShapeAndAGroupMoveAsTheyEnd)
{
    QTemporaryDir store;
    host.storeFolder = store.path();
    g_MyWorkOptions.autoSaveChanges = 1;
    NewPicture(400, 300);
    // Saves the document as it is now and compares it byte for byte with the newest My Work entry.
    // A file that cannot be opened counts as a mismatch.
    const auto storedMatchesTheDocument = [&] {
        const QString shown = store.filePath(QStringLiteral("shown.qvd"));
        // The qualified name calls the base class directly, past any override in CImgEditDoc, so
        // this comparison copy does not go through the document's own save path.
        EXPECT_TRUE(doc.platform::Document::OnSaveDocument(shown));
        QFile stored(host.StoredDocumentPath(host.added)), current(shown);
        return stored.open(QIODevice::ReadOnly) && current.open(QIODevice::ReadOnly) &&
               stored.readAll() == current.readAll();
    };

    host.drawingCode = CDrawings::ShapeRectangle;
    view.SelectDrawTool();
    Drag({40, 40}, {140, 110});
    view.SelectDrawTool();
    Drag({200, 150}, {260, 220});
    // Storing the change clears the modified flag, which is how the test sees that the release
    // saved it.
    EXPECT_FALSE(doc.IsModified()) << "the finished shape was not kept";
    EXPECT_TRUE(storedMatchesTheDocument());

    view.SetToolState(CImgEditView::kRubberBandSelect);
    Drag({10, 10}, {300, 250});
    ASSERT_EQ(view.Selection().GetSelection().GetCount(), 2);
    Hover({60, 60});
    Drag({60, 60}, {90, 80});
    EXPECT_FALSE(doc.IsModified()) << "the moved group was not kept";
    EXPECT_TRUE(storedMatchesTheDocument());
}

TEST_F(ViewToolsTest, EnterReachesTheOpenCalloutEditorAndKeyReleasesMarkTheChange)
{
    NewPicture(400, 300);
    view.SelectCalloutTool();
    Drag({50, 50}, {200, 150});
    auto* callout = dynamic_cast<CCallout*>(Top());
    ASSERT_NE(callout, nullptr);
    view.SetTool(0);
    Click({125, 100});
    ASSERT_NE(callout->EditControl(), nullptr);
    ASSERT_TRUE(view.HasFocusedSelection());
    QTest::keyClicks(callout->EditControl(), "Hi");
    // Sent to the view, not the editor: with a callout being edited the view has to pass Enter on,
    // which the line break between the two words proves.
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClicks(callout->EditControl(), "there");
    EXPECT_EQ(callout->GetText(), "Hi\nthere");

    // The flag is cleared so that only the release can set it. The release goes to the editor
    // without a matching press, so it alone marks the document modified.
    doc.SetModifiedFlag(false);
    QTest::keyRelease(callout->EditControl(), Qt::Key_E);
    EXPECT_TRUE(doc.IsModified());
}
