/*
 * Tests the behaviour that drawable objects share: starting values, undo and redo states, the area
 * to repaint, cloning, tracking and drawing. The tests change an object through its setters and
 * read the result from it or its outline; those for drawing render into small images and compare
 * pixels. The settings are globals that a new object takes its values from, so they are set before
 * the object is created, and the fixture restores them afterwards.
 */
#include "annotation/Canvas.h"
#include "annotation/DDBImage.h"
#include "annotation/DrawableStack.h"
#include "annotation/HandlePainter.h"
#include "annotation/tests/TestSupport.h"
#include "settings/AnnotationSettings.h"
#include "settings/CalloutEffectSettings.h"

#include <QPainter>

#include <gtest/gtest.h>

using platform::Rect;

namespace {

class DrawableTest : public ::testing::Test {
protected:
    void SetUp() override { g_rcCanvas = {0, 0, 500, 500}; }
    void TearDown() override
    {
        g_CalloutEffectSettings = CalloutEffectSettings();
        g_AnnotationSettings = AnnotationSettings();
    }
};

}  // namespace

TEST_F(DrawableTest, NewObjectsStartFromTheUsersShadowAndCanvasSettings)
{
    g_CalloutEffectSettings.opacity = 0.4f;
    g_CalloutEffectSettings.distance = 7;
    g_CalloutEffectSettings.size = 3;
    g_CalloutEffectSettings.reserved = 99;
    g_CalloutEffectSettings.angle = 1.5f;
    g_CalloutEffectSettings.flag = 0;
    g_AnnotationSettings.canvasColor = platform::RGB(1, 2, 3);
    g_AnnotationSettings.handleColor = platform::RGB(4, 5, 6);

    CTestShape shape;
    // Opacity, distance, size and angle come from the settings, but the reserved 99 arrives as 0,
    // and the record's flag is true although the setting is 0.
    EXPECT_EQ(shape.GetShadow(), (ShadowRecord{0.4f, 7, 3, 0, 1.5f, true}));
    EXPECT_FALSE(shape.IsShadowOn());
    EXPECT_EQ(shape.GetOpacity(), 1.0f);
    CCanvas canvas;
    EXPECT_EQ(canvas.GetBackgroundColor(), platform::RGB(1, 2, 3));
    EXPECT_EQ(canvas.GetHandleColor(), platform::RGB(4, 5, 6));

    // The settings' own defaults are the built-in ones.
    g_CalloutEffectSettings = CalloutEffectSettings();
    g_AnnotationSettings = AnnotationSettings();
    const ShadowRecord shadow = CTestShape().GetShadow();
    EXPECT_EQ(shadow.opacity, 0.75f);
    EXPECT_EQ(shadow.distance, 5);
    EXPECT_EQ(shadow.size, 5);
    EXPECT_FLOAT_EQ(shadow.angle, ShadowRecord{}.angle);
    EXPECT_TRUE(shadow.flag);
    EXPECT_EQ(CCanvas().GetBackgroundColor(), platform::RGB(255, 255, 255));
    EXPECT_EQ(CCanvas().GetHandleColor(), platform::RGB(0, 255, 0));
}

TEST_F(DrawableTest, StackKeepsTheNewestTwoHundredStates)
{
    CDrawableStack stack;
    // Pushes 201 states, x from 0 to 200, onto a stack that holds 200, so the state with x = 0 is
    // dropped and the last one popped has x = 1. Pop gives null on the empty stack, which ends the
    // loop below.
    for (int i = 0; i <= 200; ++i)
        stack.Push(MakeShape(Rect::fromXYWH(i, 0, 1, 1)));
    EXPECT_EQ(stack.GetCount(), 200);
    EXPECT_EQ(stack.Top()->GetX(), 200);
    int oldest = -1;
    while (auto state = stack.Pop())
        oldest = state->GetX();
    EXPECT_EQ(oldest, 1);
    EXPECT_EQ(stack.Top(), nullptr);

    // Every object's own stacks have that capacity.
    EXPECT_EQ(CTestShape().UndoStack().GetCapacity(), 200);
}

TEST_F(DrawableTest, UndoAndRedoRestoreBoxDeletedFlagAndOutline)
{
    auto shape = MakeShape({10, 10, 30, 30});
    shape->PushUndoState();
    EXPECT_EQ(shape->IsSameAsUndoTop(), 1);
    shape->MoveTo(50, 60);
    EXPECT_EQ(shape->GetOutlineRect(), (Rect{50, 60, 70, 80}));
    shape->MarkDeleted(true);
    // Redo restores what is stored here, so the push must come after the move and the deletion and
    // before Undo replaces them.
    shape->PushRedoState();

    shape->Undo();
    EXPECT_EQ(shape->GetPosition(), (platform::Point{10, 10}));
    EXPECT_EQ(shape->GetOutlineRect(), (Rect{10, 10, 30, 30}));
    EXPECT_FALSE(shape->IsDeleted());
    // The base leaves the state on the stack for the concrete class to drop.
    EXPECT_EQ(shape->UndoStack().GetCount(), 1);

    shape->Redo();
    EXPECT_EQ(shape->GetOutlineRect(), (Rect{50, 60, 70, 80}));
    EXPECT_TRUE(shape->IsDeleted());

    shape->ResetUndo();
    EXPECT_EQ(shape->UndoStack().GetCount(), 1);
    EXPECT_TRUE(shape->RedoStack().IsEmpty());
}

TEST_F(DrawableTest, InvalidRectCoversOldNewAndSelection)
{
    auto shape = MakeShape({10, 10, 30, 30});
    // With no stored state the box itself reaches one further right and down: 30 becomes 31.
    EXPECT_EQ(shape->GetInvalidRect(), (Rect{10, 10, 31, 31}));
    shape->PushUndoState();
    shape->MoveTo(100, 10);
    // Now the stored box gets the extra one and the current box does not: the bottom 31 is the
    // undo state's 30 + 1, the right edge 120 is the current one.
    EXPECT_EQ(shape->GetInvalidRect(), (Rect{10, 10, 120, 31}));
    shape->PushRedoState();
    shape->MoveTo(100, 200);
    // The redo state's right edge gives 120 + 1 = 121, the current box the bottom 220.
    EXPECT_EQ(shape->GetInvalidRect(), (Rect{10, 10, 121, 220}));
    shape->Select(true, 0);
    // Selection adds 8 on every side: 10 - 8 = 2, 121 + 8 = 129, 220 + 8 = 228.
    EXPECT_EQ(shape->GetInvalidRect(), (Rect{2, 2, 129, 228}));
}

TEST_F(DrawableTest, CloneCopiesBoxOpacityFlagsShadowAndADeepOutline)
{
    auto shape = MakeShape({10, 10, 30, 30});
    shape->SetOpacity(0.25f);
    shape->MarkDeleted(true);
    shape->SetLocked(true);
    ShadowRecord shadow;
    shadow.distance = 11;
    shadow.angle = 0.5f;
    shape->SetShadow(shadow);
    shape->SetShadowOn(true);
    auto clone = shape->Clone();
    EXPECT_EQ(clone->GetOutlineRect(), shape->GetOutlineRect());
    EXPECT_EQ(clone->GetOpacity(), 0.25f);
    EXPECT_TRUE(clone->IsDeleted());
    EXPECT_TRUE(clone->IsLocked());
    EXPECT_TRUE(clone->IsShadowOn());
    EXPECT_EQ(clone->GetShadow(), shadow);
    // The pointers must differ although the boxes agree; with a shared outline, a change to the
    // clone would also change the original.
    EXPECT_NE(clone->GetOutline(), shape->GetOutline());
}

TEST_F(DrawableTest, SettersMarkTheEffectStaleAsTheirLookChanges)
{
    auto shape = MakeShape({10, 10, 30, 30});
    struct Step {
        std::function<void(CDrawable&)> change;
        bool stale;
    } const steps[] = {
        {[](CDrawable& d) { d.SetFillColor1(1, 0); }, true},   {[](CDrawable& d) { d.SetFillColor2(2); }, true},
        {[](CDrawable& d) { d.SetLineWidth(3); }, true},       {[](CDrawable& d) { d.SetLineColor(4); }, false},
        {[](CDrawable& d) { d.RecalcBounds(nullptr); }, true},
    };
    for (const Step& s : steps) {
        // Cleared before each step, because a flag left over from the step before would hide a
        // setter that fails to set it.
        shape->SetEffectStale(false);
        s.change(*shape);
        EXPECT_EQ(shape->IsEffectStale(), s.stale);
    }
    EXPECT_EQ(shape->GetOutline()->GetFillColor1(), 1u);
    EXPECT_EQ(shape->GetOutline()->GetLineColor(), 4u);
}

TEST_F(DrawableTest, InsideRectAllowsTouchingEdgesButNotDeletedObjects)
{
    auto shape = MakeShape({10, 10, 30, 30});
    EXPECT_EQ(shape->IsInsideRect({10, 10, 30, 30}), 1);
    EXPECT_EQ(shape->IsInsideRect({11, 0, 100, 100}), 0);
    shape->MarkDeleted(true);
    EXPECT_EQ(shape->IsInsideRect({0, 0, 100, 100}), 0);
}

TEST_F(DrawableTest, TrackHandsTheOwnOutlineToTheTracker)
{
    COutline* seen = nullptr;
    bool wasTracking = false;
    // Drags once and stops: it clears the tracking state itself and moves the outline by 5, so
    // under hit code 9 the whole box goes from 10..30 to 15..35.
    const OutlineTracker tracker = [&](COutlines& outlines, int32_t, int32_t, int hitCode) {
        seen = outlines.at(0);
        wasTracking = seen->IsTracking();
        int32_t dx = 5;
        int32_t dy = 0;
        seen->SetTracking(false);
        seen->DragBy(dx, dy, hitCode);
        return 1;
    };
    auto shape = MakeShape({10, 10, 30, 30});
    shape->Track(tracker, 0, 0, 9);
    EXPECT_EQ(seen, shape->GetOutline());
    EXPECT_TRUE(wasTracking);
    EXPECT_EQ(shape->GetOutlineRect(), (Rect{15, 10, 35, 30}));

    // Without a tracker the outline does not stay in the tracking state.
    shape->Track({}, 0, 0, 9);
    EXPECT_FALSE(shape->GetOutline()->IsTracking());
}

TEST_F(DrawableTest, HandlesAreDrawnForSelectedLiveObjectsOnly)
{
    auto shape = MakeShape({20, 20, 40, 40});
    // Renders the handles either straight from the outline, whatever the selection, or through the
    // object, which decides whether to draw them.
    const auto handles = [&shape](bool ofTheOutline) {
        QImage image(60, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (ofTheOutline)
            DrawOutlineHandles(painter, *shape->GetOutline(), platform::RGB(255, 0, 0), false, 3, 2, 1.0f);
        else
            shape->DrawHandles(painter, platform::RGB(255, 0, 0), 3, 2);
        return image;
    };
    QImage blank(60, 60, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    const QImage expected = handles(true);
    // Without this check, handles that are never drawn would pass the comparison for the selected
    // shape.
    ASSERT_NE(expected, blank);

    EXPECT_EQ(handles(false), blank) << "not selected";
    shape->Select(true, 0);
    EXPECT_EQ(handles(false), expected) << "the outline's handles where the outline is";
    shape->MarkDeleted(true);  // also deselects
    // Selected again so that the blank result is due to the deletion and not to the lost
    // selection.
    shape->Select(true, 0);
    EXPECT_EQ(handles(false), blank) << "deleted";
}

TEST_F(DrawableTest, ObjectsBeingTrackedOrDeletedAreNotDrawn)
{
    CDDBImage layer;
    QImage red(2, 2, QImage::Format_ARGB32);
    red.fill(0xFFFF0000u);
    ASSERT_EQ(layer.CreateFromBitmap(red), 1);
    QImage target(2, 2, QImage::Format_ARGB32);
    // The target is cleared to transparent first, so a result of 0 means that nothing was drawn at
    // {1, 1}.
    const auto drawn = [&] {
        target.fill(0u);
        layer.Draw(target, 0, 0, 0);
        return target.pixel(1, 1);
    };
    EXPECT_EQ(drawn(), 0xFFFF0000u);
    // A wide outline shows round the pixels.
    QImage wide(6, 6, QImage::Format_ARGB32);
    wide.fill(0u);
    layer.MoveToPoint({2, 2});
    layer.SetLineWidth(3);
    layer.Draw(wide, 0, 0, 0);
    // The picture starts at {2, 2}, so {1, 2} lies just left of it and shows the black outline,
    // while {2, 2} keeps its red.
    EXPECT_EQ(wide.pixel(1, 2), 0xFF000000u);
    EXPECT_EQ(wide.pixel(2, 2), 0xFFFF0000u);
    // Width and place go back so that the picture covers the target again; a 0 after this is due
    // to tracking or deletion alone.
    layer.SetLineWidth(0);
    layer.MoveToPoint({0, 0});
    layer.GetOutline()->SetTracking(true);
    EXPECT_EQ(drawn(), 0u);
    layer.GetOutline()->SetTracking(false);
    layer.MarkDeleted(true);
    EXPECT_EQ(drawn(), 0u);
}
