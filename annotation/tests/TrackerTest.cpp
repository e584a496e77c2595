/*
 * Drives the view tracker with simulated mouse and key events on a small widget and checks what
 * reaches the outline. A test presses at (100, 100), starts a run, then moves and either releases
 * or cancels; for runs begun by Start, the end callback leaves true for applied or false for
 * cancelled in ended. The host starts scrolled by 12, so mixing up client and document coordinates
 * would shift the results. The tracker is shared between tests, so each must leave it idle.
 */
#include "annotation/DrawingObjectOutline.h"
#include "annotation/Drawings.h"
#include "annotation/HitCodes.h"
#include "annotation/LineDrawing.h"
#include "annotation/LineDrawingOutline.h"
#include "annotation/Tracker.h"
#include "annotation/tests/SquareStepOutline.h"
#include "annotation/tests/TestSupport.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using platform::Point;
using platform::Rect;

namespace {

// A view at zoom 1 scrolled by (scroll.x, scroll.y), which cannot scroll
// below 0.
class ScrollingHost : public QWidget, public TrackerHost {
public:
    ScrollingHost()
    {
        resize(400, 300);
        // Qt lets only a visible widget grab the mouse.
        show();
    }
    QWidget* TrackingWidget() override { return this; }
    Point TrackingClientToDocument(Point client) const override { return {client.x + scroll.x, client.y + scroll.y}; }
    void TrackingScrollBy(int32_t dx, int32_t dy) override
    {
        scroll.x = std::max(0, scroll.x + dx);
        scroll.y = std::max(0, scroll.y + dy);
    }
    Point scroll{12, 0};
};

class TrackerTest : public ::testing::Test {
protected:
    // A global, so it is set for each test. The bounds are wide enough for every rectangle used
    // here, even the one that ends at x = -72.
    void SetUp() override { g_rcCanvas = {-1000, -1000, 1000, 1000}; }
    // Ends a run that a failed assertion left open, while the host still exists.
    void TearDown() override { ViewTracker().Cancel(); }

    // The view tracker running in the test's host, as the view hands it to
    // its objects.
    OutlineTracker hostTracker()
    {
        // Captures the fixture, so it must not outlive the test. It passes no end callback, so
        // ended stays empty for these runs.
        return [this](COutlines& outlines, int32_t x, int32_t y, int hitCode) {
            return ViewTracker().Track(host, outlines, x, y, hitCode);
        };
    }

    // The view's press on (100, 100) starts tracking the outline; records
    // how the run ended.
    void Start(COutline& outline, int hitCode)
    {
        Press();
        ASSERT_EQ(ViewTracker().Track(host, {&outline}, 100, 100, hitCode, [this](bool applied) { ended = applied; }),
                  1);
    }
    void Press() { QTest::mousePress(&host, Qt::LeftButton, {}, QPoint(100, 100)); }
    void Move(int x, int y) { QTest::mouseMove(&host, QPoint(x, y)); }
    void Release(int x, int y) { QTest::mouseRelease(&host, Qt::LeftButton, {}, QPoint(x, y)); }

    ScrollingHost host;
    // Empty until a run ends, which keeps "not ended" apart from "cancelled".
    std::optional<bool> ended;
};

}  // namespace

TEST_F(TrackerTest, ReleaseWithoutMovementChangesNothing)
{
    CDrawingObjectOutline outline;
    outline.SetRect({50, 50, 150, 150});
    Start(outline, HitMove);
    Release(100, 100);
    // A plain click still ends as applied, but must not mark the outline as moved.
    EXPECT_EQ(ended, true);
    EXPECT_FALSE(ViewTracker().IsTracking());
    EXPECT_EQ(outline.GetRect(), (Rect{50, 50, 150, 150}));
    EXPECT_FALSE(outline.WasMoved());
    EXPECT_FALSE(outline.IsTracking());
}

TEST_F(TrackerTest, DragAppliesTheWholeMovementOnRelease)
{
    CDrawingObjectOutline outline;
    outline.SetRect({50, 50, 150, 150});
    outline.BeginResize(HitBottomRight);
    Start(outline, HitBottomRight);
    Move(120, 110);
    Move(130, 140);
    EXPECT_EQ(outline.GetRect(), (Rect{50, 50, 150, 150})) << "only the working copy follows the pointer";
    Release(140, 150);
    // The release point counts, not the last move: (140, 150) is 40 and 50 from the press, so the
    // corner goes to (190, 200).
    EXPECT_EQ(outline.GetRect(), (Rect{50, 50, 190, 200}));
    EXPECT_TRUE(outline.WasMoved());
}

TEST_F(TrackerTest, EscAndTheRightButtonCancel)
{
    CDrawingObjectOutline outline;
    outline.SetRect({50, 50, 150, 150});
    Start(outline, HitMove);
    Move(160, 130);
    QTest::keyClick(&host, Qt::Key_Escape);
    EXPECT_EQ(ended, false);
    EXPECT_FALSE(ViewTracker().IsTracking());
    EXPECT_EQ(outline.GetRect(), (Rect{50, 50, 150, 150}));

    // Without this, the second half could pass on the false left by the first.
    ended.reset();
    Start(outline, HitMove);
    Move(160, 130);
    QTest::mousePress(&host, Qt::RightButton, {}, QPoint(160, 130));
    EXPECT_EQ(ended, false);
    QTest::mouseRelease(&host, Qt::RightButton, {}, QPoint(160, 130));
    Release(160, 130);  // no longer tracked
    EXPECT_EQ(outline.GetRect(), (Rect{50, 50, 150, 150}));
    EXPECT_FALSE(outline.WasMoved());
}

TEST_F(TrackerTest, CancelBeforeTheContentsAreReplacedLeavesNoWorkingState)
{
    CDrawingObjectOutline outline;
    outline.SetRect({50, 50, 150, 150});
    Start(outline, HitMove);
    Move(160, 130);
    ViewTracker().Cancel();
    EXPECT_EQ(ended, false);
    // A grab left behind would keep sending mouse events to the host.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    Release(160, 130);
    EXPECT_EQ(outline.GetRect(), (Rect{50, 50, 150, 150}));
}

TEST_F(TrackerTest, PointerLeftOfTheViewScrollsUntilTheScrollBarStops)
{
    CDrawingObjectOutline outline;
    outline.SetRect({50, 50, 150, 150});
    Start(outline, HitMove);  // reference: document (112, 100)
    Move(-10, 100);
    // Each move at 10 left of the view scrolls by 5: 12, 7, 2, and then 0, because the host does
    // not go below it.
    EXPECT_EQ(host.scroll.x, 7);
    Move(-10, 100);
    EXPECT_EQ(host.scroll.x, 2);
    Move(-10, 100);
    EXPECT_EQ(host.scroll.x, 0);
    Move(-10, 100);
    EXPECT_EQ(host.scroll.x, 0);
    // With the scroll at 0 the movement is -10 - 112 = -122, which takes the left edge from 50 to
    // -72.
    Release(-10, 100);
    // The object stays under the pointer: document x -10 against 112.
    EXPECT_EQ(outline.GetRect(), (Rect{-72, 50, 28, 150}));
}

TEST_F(TrackerTest, TheConstrainedStepIsWhatGetsApplied)
{
    SquareStepOutline outline;
    outline.SetRect({50, 50, 150, 150});
    Start(outline, HitMove);
    Move(130, 110);
    Release(130, 110);
    // The pointer moved by (30, 10) and the outline made that (30, 30). Applying the raw movement
    // would give {80, 60, 180, 160}.
    EXPECT_EQ(outline.GetRect(), (Rect{80, 80, 180, 180}));
}

TEST_F(TrackerTest, DrawableTrackRunsThroughTheViewTracker)
{
    auto shape = MakeShape({50, 50, 150, 150});
    Press();
    shape->Track(hostTracker(), 100, 100, HitMove);
    ASSERT_TRUE(ViewTracker().IsTracking());
    // Only the tracker's working copy is in tracking mode during the drag.
    EXPECT_FALSE(shape->GetOutline()->IsTracking());
    Move(110, 120);
    Release(110, 120);
    EXPECT_FALSE(ViewTracker().IsTracking());
    EXPECT_EQ(shape->GetOutline()->GetRect(), (Rect{60, 70, 160, 170}));
}

TEST_F(TrackerTest, CircleStaysCircularWhileTracked)
{
    CDrawings circle(DrawingStyle{}, CDrawings::ShapeCircle);
    circle.SetOutlineRect({50, 50, 150, 150});
    Press();
    circle.Track(hostTracker(), 100, 100, HitBottomRight);
    Move(110, 104);
    Release(110, 104);
    // The movement (10, 4) at the corner is cut to (4, 4).
    EXPECT_EQ(circle.GetOutline()->GetRect(), (Rect{50, 50, 154, 154}));
}

TEST_F(TrackerTest, NewLineFollowsTheCreatingDrag)
{
    CLineDrawing line(DrawingStyle{});
    // The view places a new line at the press, in document coordinates.
    line.SetOutlineRect({111, 99, 112, 100});
    Press();
    line.Track(hostTracker(), 100, 100, HitCreate);
    Move(150, 130);
    Release(200, 150);
    const auto& outline = dynamic_cast<const CLineDrawingOutline&>(*line.GetOutline());
    EXPECT_EQ(outline.Start(), (Point{112, 100}));
    // With the scroll of 12, the release at 200 is document x 212. The move before it leaves no
    // trace.
    EXPECT_EQ(outline.End(), (Point{212, 150}));
}

TEST_F(TrackerTest, PointerHeldByAnotherWidgetRefusesToStart)
{
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.grabMouse();
    CDrawingObjectOutline outline;
    // A refused start returns 0, where a started run returns 1.
    EXPECT_EQ(ViewTracker().Track(host, {&outline}, 0, 0, HitMove), 0);
    // The grab must end here, or later tests could not start tracking.
    other.releaseMouse();
    EXPECT_FALSE(ViewTracker().IsTracking());
}
