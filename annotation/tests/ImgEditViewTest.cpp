/*
 * Drives a CImgEditView over a CImgEditDoc with synthetic mouse and key events and registered
 * commands, then checks coordinates, zoom, painted pixels, selection and undo. Most tests put a
 * plain picture into the document, append drawings to it and read the result back from the
 * drawings, the scroll bars or the image RenderFrame returns. A drag starts with a press that is
 * handed to the tracker behind ViewTracker(); moves and the release then reach it through the
 * viewport, and the drawing changes at the release. Client points depend on the current zoom and
 * scroll, so they are computed after those are set. The last two tests do without the fixture and
 * build their own view or frame.
 */
#include "annotation/Canvas.h"
#include "annotation/EditorFrame.h"
#include "annotation/HitCodes.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/tests/SquareStepOutline.h"
#include "annotation/tests/TestSupport.h"
#include "common/CommandIds.h"
#include "platform/core/MessageRecorder.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "settings/ViewSettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using platform::Point;
using platform::Rect;

namespace {

// Opaque, with three different channel values (0x20, 0x60, 0xA0), so that swapped channels would
// fail a pixel comparison.
constexpr uint32_t kPictureColor = 0xFF2060A0u;

// Settings live in memory for the test, so the view's ruler flag neither
// comes from nor lands in the user's file.
struct InMemorySettings {
    // Replaces the process-wide store, so it has to run before a view is constructed.
    InMemorySettings() { platform::setUserSettings(platform::SettingsStore::inMemory()); }
};

// Holds one document and one view on it, 600 x 400 inside a larger window. Each test gets a fresh
// instance, so zoom, selection and undo history do not carry over.
class ImgEditViewTest : public ::testing::Test {
protected:
    ImgEditViewTest()
    {
        // Larger than any size the tests give the view, so the view lies wholly inside its parent.
        window.resize(2100, 1100);
        view.setFixedSize(600, 400);
        window.show();
        view.RegisterCommands(commands);
    }

    // A picture of one colour as new contents.
    void NewPicture(int width, int height)
    {
        // The factors are widened before the multiplication, so the count is not computed in int.
        const std::vector<uint32_t> pixels(size_t(width) * size_t(height), kPictureColor);
        // ASSERT leaves just this helper: after a failure the calling test still goes on.
        ASSERT_EQ(doc.NewFromPixels(pixels.data(), width, height, "Shot", 96), 1);
    }
    // An annotation appended the way the editor appends one.
    CDrawable* Append(const Rect& rect)
    {
        // The document owns the drawing after the move. The returned pointer is borrowed and ends
        // with the document's contents, for instance when new ones are loaded.
        auto drawing = std::make_unique<CTestDrawing>(rect);
        CDrawable* raw = drawing.get();
        doc.AppendObject(std::move(drawing));
        return raw;
    }
    QWidget* Viewport() { return view.viewport(); }
    // Uses the zoom and scroll of the moment, so a point kept across a change of either no longer
    // marks the same document point.
    QPoint ClientOf(Point documentPoint) { return view.DocumentToClient(documentPoint).toQPoint(); }
    void Press(QPoint at) { QTest::mousePress(Viewport(), Qt::LeftButton, {}, at); }
    void Move(QPoint to) { QTest::mouseMove(Viewport(), to); }
    void Release(QPoint at) { QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, at); }
    // Presses on the object's point and hands it to the tracker, as the
    // press over an object does.
    void StartDrag(CDrawable& object, Point documentPoint, int hitCode)
    {
        // The press and Track get the same client point; the distance of the drag is measured from
        // there.
        const QPoint at = ClientOf(documentPoint);
        view.SetToolState(CImgEditView::kTrackingObject);
        Press(at);
        object.Track(view.TrackerForObjects(), at.x(), at.y(), hitCode);
        ASSERT_TRUE(ViewTracker().IsTrackingFor(view));
    }
    bool Enabled(uint id) { return commands.query(id).enabled(); }
    // Empty for a command without a check state. An empty optional equals neither true nor false,
    // so comparing with false also proves that the command has a state.
    std::optional<bool> Checked(uint id) { return commands.query(id).checked(); }

    // Members are built in this order and destroyed in reverse. The settings come before the view,
    // which reads its ruler flag when it is constructed. The document and the window come before
    // the view that refers to them, and the view is gone before its parent window could delete it.
    InMemorySettings settings;
    platform::MessageRecorder messages;
    platform::CommandRegistry commands;
    CImgEditDoc doc;
    // A child widget, so that sizes it is given take effect at once.
    QWidget window;
    CImgEditView view{doc, &window};
};

// Keeps every step square: the larger movement is taken on both axes.
class SquareStepDrawing : public CTestDrawing {
public:
    explicit SquareStepDrawing(const Rect& rect)
    {
        // The outline gets its rectangle while it is still at hand, since ownership then passes to
        // the drawing. The drawing's own box is set separately to match.
        auto outline = std::make_unique<SquareStepOutline>();
        outline->SetRect(rect);
        SetOutline(std::move(outline));
        SetBoxFromRect(rect);
    }
};

// Counts how often the view hands it its place after a file was read.
class RefreshCounter : public CTestDrawing {
public:
    using CTestDrawing::CTestDrawing;
    // Stores what it was given and does not call the base class, so the test sees the view's call
    // alone.
    int Refresh(int32_t originX, int32_t originY) override
    {
        ++refreshes;
        origin = {originX, originY};
        return 1;
    }
    int refreshes = 0;
    Point origin;
};

}  // namespace

TEST_F(ImgEditViewTest, SmallCanvasIsCentredRightOfTheRuler)
{
    // Both axes leave 300 pixels free (800 - 500 and 600 - 300), which is why the origin is the
    // same in x and y.
    NewPicture(500, 300);
    view.setFixedSize(800, 600);
    view.OnCanvasRuler();
    ASSERT_TRUE(view.IsRulerShown());
    EXPECT_EQ(view.GetCanvasOrigin(), (Point{157, 157}));
    EXPECT_EQ(view.GetScrollSize().cx, 663);
    EXPECT_EQ(view.DocumentToClient({0, 0}), (Point{157, 157}));
    // At zoom 1 the way back just subtracts the origin: 257 - 157 = 100 and 167 - 157 = 10.
    EXPECT_EQ(view.ClientToDocument({257, 167}), (Point{100, 10}));

    // Ruler hidden and a canvas wider than the client area: no margin.
    view.OnCanvasRuler();
    NewPicture(1500, 300);
    // A picture wider than the client area starts fitted, with nothing to scroll; actual size
    // gives the bar its range.
    view.OnActualSize();
    EXPECT_EQ(view.GetCanvasOrigin().x, 0);
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
}

TEST_F(ImgEditViewTest, CoordinatesFollowZoomAndScroll)
{
    NewPicture(2000, 2000);
    // Ends the fitted state that so large a picture starts in, so that the zoom set next is the
    // test's own.
    view.OnActualSize();
    view.SetZoom(2.0f);
    view.horizontalScrollBar()->setValue(100);
    view.verticalScrollBar()->setValue(40);
    // (p x zoom) - scroll + origin, and back; truncated toward zero.
    EXPECT_EQ(view.DocumentToClient({60, 30}), (Point{20, 20}));
    // (21 + 100) / 2 = 60.5 and (21 + 40) / 2 = 30.5, so both halves are dropped.
    EXPECT_EQ(view.ClientToDocument({21, 21}), (Point{60, 30}));
    // Each corner is converted by itself: 70 x 2 - 100 = 40 and 35 x 2 - 40 = 30.
    EXPECT_EQ(view.DocumentRectToClient({60, 30, 70, 35}), (Rect{20, 20, 40, 30}));
}

TEST_F(ImgEditViewTest, ZoomCommandsStepAndStopAtTheirLimits)
{
    NewPicture(100, 100);
    struct Case {
        float from;
        uint command;
        float to;
    };
    // Zooming in from 0.95 gives 1.0 and not 1.05, so a step is more than adding a tenth. The
    // cases at 4.95 and 0.15 would pass the limits 5.0 and 0.1 with a full step and stop on them;
    // at a limit the command still runs but changes nothing.
    for (const Case c : {Case{0.95f, ID_ZOOM_IN, 1.0f}, Case{1.0f, ID_ZOOM_IN, 1.1f}, Case{4.95f, ID_ZOOM_IN, 5.0f},
                         Case{5.0f, ID_ZOOM_IN, 5.0f}, Case{1.0f, ID_ZOOM_OUT, 0.9f}, Case{0.15f, ID_ZOOM_OUT, 0.1f},
                         Case{0.1f, ID_ZOOM_OUT, 0.1f}}) {
        view.SetZoom(c.from);
        ASSERT_TRUE(commands.execute(c.command));
        // Tenths have no exact float value, hence the tolerance.
        EXPECT_NEAR(view.GetZoom(), c.to, 1e-5) << "from " << c.from << " command " << c.command;
    }
    // SetZoom has a lower floor than the zoom-out command: 0.01 against 0.1.
    view.SetZoom(0.001f);
    EXPECT_FLOAT_EQ(view.GetZoom(), 0.01f);
}

TEST_F(ImgEditViewTest, CommandStatesFollowFitFlagPictureAndRuler)
{
    // Without a picture only the ruler can be used.
    for (const uint id : {ID_ZOOM_IN, ID_ZOOM_OUT, ID_ACTUAL_SIZE, ID_FIT_TO_WINDOW, ID_EDIT_UNDO, ID_EDIT_REDO})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_CANVAS_RULER));
    EXPECT_EQ(Checked(ID_ACTUAL_SIZE), false);
    EXPECT_EQ(Checked(ID_FIT_TO_WINDOW), false);

    // 100 x 100 fits into the 600 x 400 view, so the picture starts at actual size and not fitted.
    NewPicture(100, 100);
    EXPECT_TRUE(Enabled(ID_ZOOM_IN));
    EXPECT_TRUE(Enabled(ID_ZOOM_OUT));
    EXPECT_EQ(Checked(ID_ACTUAL_SIZE), true);
    EXPECT_EQ(Checked(ID_FIT_TO_WINDOW), false);
    EXPECT_EQ(Checked(ID_CANVAS_RULER), false);

    // While fitted, the zoom is derived from the client area, so both zoom steps are off. Actual
    // size stays enabled as the way out.
    ASSERT_TRUE(commands.execute(ID_FIT_TO_WINDOW));
    EXPECT_FALSE(Enabled(ID_ZOOM_IN));
    EXPECT_FALSE(Enabled(ID_ZOOM_OUT));
    EXPECT_TRUE(Enabled(ID_ACTUAL_SIZE));
    EXPECT_EQ(Checked(ID_ACTUAL_SIZE), false);
    EXPECT_EQ(Checked(ID_FIT_TO_WINDOW), true);

    ASSERT_TRUE(commands.execute(ID_CANVAS_RULER));
    EXPECT_EQ(Checked(ID_CANVAS_RULER), true);
}

TEST_F(ImgEditViewTest, FitToWindowFollowsTheClientArea)
{
    NewPicture(2000, 1000);
    EXPECT_TRUE(view.IsFitToWindow()) << "a picture larger than the client area starts fitted";
    // The width decides. At 0.5 the picture takes 1000 of the 1027 columns and leaves 27, while
    // its 500 rows leave 127 of 627.
    view.setFixedSize(1027, 627);
    EXPECT_FLOAT_EQ(view.GetZoom(), 0.5f);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);

    // Even without a margin, 20 rows for a picture 1000 high would mean a zoom of 0.02. The fit
    // stops at 0.01 and does not reach zero or a negative value.
    view.setFixedSize(300, 20);
    EXPECT_FLOAT_EQ(view.GetZoom(), 0.01f);

    ASSERT_TRUE(commands.execute(ID_ACTUAL_SIZE));
    EXPECT_FALSE(view.IsFitToWindow());
    EXPECT_FLOAT_EQ(view.GetZoom(), 1.0f);
    // Once the fit is off, a resize no longer touches the zoom.
    view.setFixedSize(500, 500);
    EXPECT_FLOAT_EQ(view.GetZoom(), 1.0f);
}

// RenderCalls counts how often the document is really drawn into the buffers. The steps build on
// each other, so their order matters: each expected count includes the earlier ones.
TEST_F(ImgEditViewTest, PaintingRendersOnlyNewlyExposedBands)
{
    NewPicture(300, 2000);
    ASSERT_TRUE(commands.execute(ID_ACTUAL_SIZE));
    QScrollBar* bar = view.verticalScrollBar();
    // setValue clamps to the maximum, so a shorter range would quietly turn the scroll positions
    // below into others.
    ASSERT_GT(bar->maximum(), 1000);

    view.RenderFrame();
    EXPECT_EQ(view.Buffers().RenderCalls(), 1);
    bar->setValue(50);  // still within the first band
    view.RenderFrame();
    EXPECT_EQ(view.Buffers().RenderCalls(), 1);
    bar->setValue(300);  // rows below the band come into view
    view.RenderFrame();
    EXPECT_EQ(view.Buffers().RenderCalls(), 2);
    // Back to rows that were drawn by the first call, so the count stays.
    bar->setValue(0);
    view.RenderFrame();
    EXPECT_EQ(view.Buffers().RenderCalls(), 2);
    view.SetZoom(2.0f);  // a zoom change stretches again, renders nothing
    view.RenderFrame();
    EXPECT_EQ(view.Buffers().RenderCalls(), 2);
    // Marking the buffer dirty gives up what was drawn, so the next frame has to draw again
    // although neither scroll nor zoom changed.
    view.SetBufferDirty();
    view.RenderFrame();
    EXPECT_EQ(view.Buffers().RenderCalls(), 3);
}

TEST_F(ImgEditViewTest, FrameShowsThePictureOverTheGradient)
{
    // Smaller than the view, so that the background shows on every side of the centred picture.
    NewPicture(200, 100);
    QImage frame = view.RenderFrame();
    ASSERT_EQ(frame.size(), Viewport()->size());
    const QPoint corner = ClientOf({0, 0});
    EXPECT_EQ(frame.pixel(corner), kPictureColor);
    // (199, 99) is the last pixel of a 200 x 100 picture and (200, 100) the first point past it;
    // together they pin the far edge.
    EXPECT_EQ(frame.pixel(ClientOf({199, 99})), kPictureColor);
    EXPECT_NE(frame.pixel(ClientOf({200, 100}) + QPoint(1, 1)), kPictureColor);
    // Left to right from the second gradient colour to the first.
    const QColor left = frame.pixelColor(0, frame.height() - 1);
    const QColor right = frame.pixelColor(frame.width() - 1, frame.height() - 1);
    const QColor second = platform::toQColor(g_ViewSettings.gradient2);
    const QColor first = platform::toQColor(g_ViewSettings.gradient1);
    EXPECT_NEAR(left.red(), second.red(), 3);
    EXPECT_NEAR(left.blue(), second.blue(), 3);
    EXPECT_NEAR(right.red(), first.red(), 3);
    EXPECT_NEAR(right.blue(), first.blue(), 3);

    // The ruler takes the top and left bands.
    view.OnCanvasRuler();
    frame = view.RenderFrame();
    // The expected colours come from the view's palette, so the check does not depend on the
    // desktop theme.
    EXPECT_EQ(frame.pixel(14, 14), view.palette().color(QPalette::WindowText).rgb());
    EXPECT_EQ(frame.pixel(5, 5), view.palette().color(QPalette::Dark).rgb());
}

TEST_F(ImgEditViewTest, SelectedObjectsShowHandlesAndTheAreaPreviewDimsTheRest)
{
    NewPicture(300, 200);
    CDrawable* drawing = Append({100, 60, 200, 120});
    view.FocusObject(drawing);
    const QImage withHandles = view.RenderFrame();
    // The top-left handle lies diagonally outside the box.
    const QPoint handle = ClientOf({100, 60}) - QPoint(3, 3);
    EXPECT_EQ(withHandles.pixel(handle), 0xFF000000u);

    view.SetToolState(CImgEditView::kCropAreaPending);
    view.SetArea({20, 20, 80, 80});
    const QImage preview = view.RenderFrame();
    const QColor inside = preview.pixelColor(ClientOf({50, 40}));
    // (250, 180) is still on the 300 x 200 picture but beyond both the area and the object, so it
    // shows the dimmed picture and not the background.
    const QColor outside = preview.pixelColor(ClientOf({250, 180}));
    EXPECT_EQ(inside.rgb(), kPictureColor);
    const QColor picture = QColor::fromRgb(kPictureColor);
    // 51 / 255 takes a fifth off each channel, in integer arithmetic: red 32 loses 6 and becomes
    // 26, green 96 loses 19 and becomes 77, blue 160 loses 32 and becomes 128.
    EXPECT_EQ(outside.red(), picture.red() - picture.red() * 51 / 255);
    EXPECT_EQ(outside.green(), picture.green() - picture.green() * 51 / 255);
    EXPECT_EQ(outside.blue(), picture.blue() - picture.blue() * 51 / 255);
    EXPECT_NE(preview.pixel(handle), 0xFF000000u) << "the preview shows no object handles";
}

TEST_F(ImgEditViewTest, ACanvasTooLargeToHoldPaintsTheBackgroundAndNoPicture)
{
    // 100000 x 100000 pixels would need 40 GB at zoom 1.
    ASSERT_EQ(doc.NewFromPixels(nullptr, 100000, 100000, "Huge", 96), 1);
    // Rendering comes first, because LastCoverage tells about the latest frame. A frame is
    // returned even when the coverage failed.
    const QImage frame = view.RenderFrame();
    EXPECT_EQ(view.Buffers().LastCoverage(), ViewBuffers::Coverage::Failed);
    EXPECT_NE(frame.pixel(ClientOf({0, 0}) + QPoint(2, 2)), 0xFFFFFFFFu) << "no canvas is drawn";
}

TEST_F(ImgEditViewTest, ReleaseWithoutMovementChangesNothing)
{
    NewPicture(400, 300);
    CDrawable* drawing = Append({100, 60, 200, 120});
    view.FocusObject(drawing);
    StartDrag(*drawing, {150, 90}, HitMove);
    // Released exactly where it was pressed: the tracker ends, but neither the rectangle nor the
    // moved mark may change, or a plain click would count as an edit.
    Release(ClientOf({150, 90}));
    EXPECT_FALSE(ViewTracker().IsTracking());
    EXPECT_EQ(drawing->GetOutlineRect(), (Rect{100, 60, 200, 120}));
    EXPECT_FALSE(drawing->GetOutline()->WasMoved());
}

TEST_F(ImgEditViewTest, DragMovesByTheZoomedDistanceAndDrawsTheBand)
{
    NewPicture(400, 300);
    CDrawable* drawing = Append({100, 60, 200, 120});
    // The box's edges as its shape, which the band traces.
    for (const CSegment& edge : {CSegment(100, 60, 200, 60), CSegment(200, 60, 200, 120), CSegment(200, 120, 100, 120),
                                 CSegment(100, 120, 100, 60)})
        drawing->GetOutline()->AddSegment(edge);
    view.FocusObject(drawing);
    view.SetZoom(2.0f);
    // Records the state before the drag; this is the entry the undo at the end goes back to.
    view.PushUndo();
    const QPoint from = ClientOf({150, 90});
    StartDrag(*drawing, {150, 90}, HitMove);
    // At zoom 2, 40 x 20 client pixels are 20 x 10 document pixels, so the box should go from
    // (100, 60) to (120, 70).
    const QPoint to = from + QPoint(40, 20);
    Move(to);
    // The band's top edge runs through the moved box's top, away from the
    // object's own handles.
    const QImage frame = view.RenderFrame();
    const int bandTop = ClientOf({120, 70}).y();
    int dark = 0;
    // Scans document columns 140 to 200, which are 120 client pixels at zoom 2. The picture colour
    // has lightness 96, (160 + 32) / 2, and so does not count as dark. More than 10 dark pixels
    // are enough, so the band need not be a solid line.
    for (int x = ClientOf({140, 0}).x(); x < ClientOf({200, 0}).x(); ++x)
        dark += frame.pixelColor(x, bandTop).lightness() < 40 ? 1 : 0;
    EXPECT_GT(dark, 10);
    EXPECT_EQ(drawing->GetOutlineRect(), (Rect{100, 60, 200, 120})) << "only the band follows the pointer";

    Release(to);
    EXPECT_EQ(drawing->GetOutlineRect(), (Rect{120, 70, 220, 130}));
    // GetX reads the drawing's own box, which is kept apart from the outline's rectangle; both
    // have to follow the drag.
    EXPECT_EQ(drawing->GetX(), 120) << "the object takes its new bounds at the end";

    ASSERT_TRUE(commands.execute(ID_EDIT_UNDO));
    EXPECT_EQ(drawing->GetOutlineRect(), (Rect{100, 60, 200, 120}));
    ASSERT_TRUE(commands.execute(ID_EDIT_REDO));
    EXPECT_EQ(drawing->GetOutlineRect(), (Rect{120, 70, 220, 130}));
}

TEST_F(ImgEditViewTest, EscAndTheRightButtonCancelTheDrag)
{
    NewPicture(400, 300);
    CDrawable* drawing = Append({100, 60, 200, 120});
    view.FocusObject(drawing);
    // Both rounds use the same drawing, so the second one also shows that the first cancel left it
    // in a state that can be dragged again.
    for (const bool byKey : {true, false}) {
        StartDrag(*drawing, {150, 90}, HitMove);
        const QPoint to = ClientOf({190, 130});
        Move(to);
        if (byKey)
            QTest::keyClick(Viewport(), Qt::Key_Escape);
        else
            QTest::mousePress(Viewport(), Qt::RightButton, {}, to);
        EXPECT_FALSE(ViewTracker().IsTracking()) << byKey;
        QTest::mouseRelease(Viewport(), Qt::RightButton, {}, to);
        // The left button is still down after the cancel. Its late release must not apply the
        // abandoned movement.
        Release(to);
        EXPECT_EQ(drawing->GetOutlineRect(), (Rect{100, 60, 200, 120})) << byKey;
    }
}

TEST_F(ImgEditViewTest, PointerLeftOfTheViewportScrollsUntilTheBarStops)
{
    NewPicture(1200, 300);
    ASSERT_TRUE(commands.execute(ID_ACTUAL_SIZE));
    QScrollBar* bar = view.horizontalScrollBar();
    bar->setValue(12);
    CDrawable* drawing = Append({100, 60, 200, 120});
    view.FocusObject(drawing);
    StartDrag(*drawing, {150, 90}, HitMove);
    const int y = ClientOf({150, 90}).y();
    // Each move outside the viewport scrolls by 5: 12, 7, 2, and then 0 because the bar stops
    // there. The pointer does not change its place between the moves; the event alone drives the
    // scrolling.
    for (const int expected : {7, 2, 0, 0}) {
        Move(QPoint(-10, y));
        EXPECT_EQ(bar->value(), expected);
    }
    Release(QPoint(-10, y));
    // The object stays under the pointer: client -10 is document -10 at
    // scroll 0, against the press at 150.
    EXPECT_EQ(drawing->GetOutlineRect(), (Rect{-60, 60, 40, 120}));
}

TEST_F(ImgEditViewTest, TheConstrainedStepIsWhatGetsApplied)
{
    NewPicture(400, 300);
    auto drawing = std::make_unique<SquareStepDrawing>(Rect{100, 60, 200, 120});
    CDrawable* raw = drawing.get();
    doc.AppendObject(std::move(drawing));
    view.FocusObject(raw);
    StartDrag(*raw, {150, 90}, HitMove);
    // The pointer moves by (30, 10). The outline widens that to (30, 30), so the top edge lands on
    // 90 and not on 70.
    Move(ClientOf({180, 100}));
    Release(ClientOf({180, 100}));
    EXPECT_EQ(raw->GetOutlineRect(), (Rect{130, 90, 230, 150}));
}

TEST_F(ImgEditViewTest, SelectionTrackMovesEverySelectedObject)
{
    NewPicture(400, 300);
    CDrawable* first = Append({20, 20, 60, 60});
    CDrawable* second = Append({100, 100, 150, 150});
    // Emptied first, so that the selection holds just the two objects added next.
    view.ClearSelection();
    view.AddToSelection(first);
    view.AddToSelection(second);
    const QPoint at = ClientOf({30, 30});
    view.SetToolState(CImgEditView::kTrackingGroup);
    Press(at);
    // The selection itself is tracked here in place of a single drawing, and the one step (5, 7)
    // is applied to both members.
    ASSERT_EQ(view.Selection().GetSelection().Track(view.TrackerForObjects(), at.x(), at.y(), HitMove), 1);
    Move(at + QPoint(5, 7));
    Release(at + QPoint(5, 7));
    EXPECT_EQ(first->GetOutlineRect(), (Rect{25, 27, 65, 67}));
    EXPECT_EQ(second->GetOutlineRect(), (Rect{105, 107, 155, 157}));
}

TEST_F(ImgEditViewTest, NewContentsDuringADragEndTheDrag)
{
    NewPicture(400, 300);
    CDrawable* drawing = Append({100, 60, 200, 120});
    view.FocusObject(drawing);
    StartDrag(*drawing, {150, 90}, HitMove);
    Move(ClientOf({170, 100}));
    doc.SetModifiedFlag(false);
    // From here on `drawing` points to a deleted object, so the checks below ask just the view and
    // the tracker.
    NewPicture(300, 200);  // a capture arriving mid-drag deletes the object
    EXPECT_FALSE(ViewTracker().IsTracking());
    // A grab left behind would keep sending mouse input to the viewport after the drag is over.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The user's hand is still moving: these events arrive without a drag and must not bring back
    // a focus or an undo entry.
    Move(ClientOf({180, 110}));
    Release(ClientOf({180, 110}));
    EXPECT_EQ(view.GetFocusedObject(), nullptr);
    EXPECT_FALSE(view.Selection().CanUndo());
}

TEST_F(ImgEditViewTest, UndoAndRedoThroughTheCommands)
{
    NewPicture(400, 300);
    CDrawable* drawing = Append({100, 60, 200, 120});
    // The append recorded the object deleted: Undo removes it, Redo brings it back.
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    ASSERT_TRUE(commands.execute(ID_EDIT_UNDO));
    // Undoing the append marks the drawing deleted but keeps the object, which is why the pointer
    // can still be read and Redo can bring it back.
    EXPECT_TRUE(drawing->IsDeleted());
    EXPECT_TRUE(doc.IsModified());
    // The append was the one recorded edit, so nothing is left to undo.
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    ASSERT_TRUE(commands.execute(ID_EDIT_REDO));
    EXPECT_FALSE(drawing->IsDeleted());

    // A new edit ends the redo history.
    ASSERT_TRUE(commands.execute(ID_EDIT_UNDO));
    ASSERT_TRUE(commands.execute(ID_EDIT_REDO));
    view.FocusObject(drawing);
    view.PushUndo();
    ASSERT_TRUE(commands.execute(ID_EDIT_UNDO));
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));
    // Recording a state after an undo drops the undone branch, and Redo goes off with it.
    view.PushUndo();
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));

    // 200 entries at most.
    for (int edit = 0; edit < 201; ++edit)
        view.PushUndo();
    // The loop pushes 201 states on top of what was there, so at least one entry had to be dropped
    // to keep the limit.
    EXPECT_EQ(view.Selection().UndoStack().GetCount(), 200);
}

TEST_F(ImgEditViewTest, CtrlClickAndRubberBandSelection)
{
    NewPicture(400, 300);
    CDrawable* first = Append({20, 20, 60, 60});
    CDrawable* second = Append({100, 100, 150, 150});
    view.FocusObject(first);
    view.CtrlClickSelect(view.DocumentToClient({120, 120}));
    // A reference to the live selection, so the count read at the end of the test reflects the
    // band selection.
    const CSelectedObjs& selection = view.Selection().GetSelection();
    // The object that had the focus becomes the first member and the clicked one the second. With
    // several objects selected none has the focus.
    ASSERT_EQ(selection.GetCount(), 2);
    EXPECT_EQ(selection.GetAt(0), first);
    EXPECT_EQ(selection.GetAt(1), second);
    EXPECT_EQ(view.GetToolState(), 6);
    EXPECT_EQ(view.GetFocusedObject(), nullptr);

    // A band round the picture alone takes in neither the canvas nor the picture.
    first->MarkDeleted(true);
    second->MarkDeleted(true);
    view.SelectObjectsInRect({-10, -10, 500, 400});
    EXPECT_EQ(selection.GetCount(), 0);
}

TEST_F(ImgEditViewTest, RefreshMessagePlacesEveryObject)
{
    NewPicture(400, 300);
    auto counter = std::make_unique<RefreshCounter>(Rect{10, 10, 50, 50});
    RefreshCounter* raw = counter.get();
    // Added straight to the object list, so that PostRefreshObjects is what the counter reacts to.
    doc.GetObjects().Add(std::move(counter));
    view.PostRefreshObjects();
    EXPECT_EQ(raw->refreshes, 0) << "posted, not sent";
    // Delivers the events queued for the view at once, without running an event loop.
    QCoreApplication::sendPostedEvents(&view);
    EXPECT_EQ(raw->refreshes, 1);
    EXPECT_EQ(raw->origin, view.GetCanvasOrigin());
}

TEST(ImgEditViewSettings, RulerFlagComesFromAndReturnsToRunState)
{
    platform::setUserSettings(platform::SettingsStore::inMemory());
    platform::userSettings().writeInt("RunState", "ShowRuler", 1);
    // Declared outside the inner block so that it outlives the view and can be asked afterwards
    // whether the view has detached itself.
    CImgEditDoc doc;
    {
        CImgEditView view(doc);
        EXPECT_TRUE(view.IsRulerShown());
        EXPECT_EQ(doc.GetView(), &view);
        view.OnCanvasRuler();
    }
    // The default -1 tells a missing entry from a stored 0.
    EXPECT_EQ(platform::userSettings().readInt("RunState", "ShowRuler", -1), 0);
    EXPECT_EQ(doc.GetView(), nullptr);
}

TEST(EditorFrame, ShowsAnOpenedPictureWithTheViewCommandsOnItsMenus)
{
    platform::setUserSettings(platform::SettingsStore::inMemory());
    platform::MessageRecorder messages;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("shot.png");
    // The picture goes through a real file. PNG is lossless, so the colour can be compared exactly
    // after loading.
    QImage picture(120, 80, QImage::Format_ARGB32);
    picture.fill(kPictureColor);
    ASSERT_TRUE(picture.save(path, "PNG"));

    EditorFrame frame;
    frame.show();
    EXPECT_FALSE(frame.Commands().query(ID_ZOOM_IN).enabled());
    ASSERT_TRUE(frame.OpenFile(path));
    EXPECT_TRUE(frame.View().HasPicture());
    EXPECT_TRUE(frame.Commands().query(ID_ZOOM_IN).enabled());
    EXPECT_TRUE(frame.windowTitle().contains("shot.png"));

    QAction* zoomIn = nullptr;
    // Finds the action by the command it is bound to and not by its text, so the check does not
    // depend on the wording of the menu.
    for (QAction* action : frame.findChildren<QAction*>())
        if (frame.Commands().commandOf(action) == ID_ZOOM_IN)
            zoomIn = action;
    ASSERT_NE(zoomIn, nullptr);
    zoomIn->trigger();
    EXPECT_NEAR(frame.View().GetZoom(), 1.1f, 1e-5);
    const QImage shown = frame.View().RenderFrame();
    // (60, 40) is the middle of the 120 x 80 picture; it goes through the view's own conversion,
    // so the zoom of 1.1 is taken into account.
    EXPECT_EQ(shown.pixel(frame.View().DocumentToClient({60, 40}).toQPoint()), kPictureColor);
}
