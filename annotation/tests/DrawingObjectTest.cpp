/*
 * Checks how a drawing object restores itself through its undo and redo stacks, answers its
 * setters, hit-tests and measures its state. Each test builds its own CTestDrawing, whose box
 * starts at {10, 10, 110, 60}, so nothing carries over from one test to the next. The undo test
 * pushes states before it changes the box and colour, then compares what comes back.
 */
#include "annotation/DrawingObject.h"
#include "annotation/DrawingObjectOutline.h"
#include "annotation/HitCodes.h"
#include "annotation/tests/TestSupport.h"

#include <gtest/gtest.h>

using platform::Rect;

TEST(DrawingObject, UndoingTheOnlyStateDeletesTheObject)
{
    CTestDrawing box;
    box.PushUndoState();
    box.Undo();
    EXPECT_TRUE(box.IsDeleted());
    EXPECT_TRUE(box.UndoStack().IsEmpty());
    box.Undo();  // nothing left: no effect
    EXPECT_TRUE(box.IsDeleted());
}

TEST(DrawingObject, UndoAndRedoRestoreBoxAndTextColour)
{
    CTestDrawing box;
    box.SetTextColor(platform::RGB(1, 2, 3));
    box.PushUndoState();  // creation
    // Undoing the last state left deletes the object, so a second state goes above the creation
    // state for Undo to take.
    box.PushUndoState();
    box.GetOutline()->Offset(5, 0);
    box.SetTextColor(platform::RGB(9, 9, 9));
    box.PushRedoState();
    box.Undo();
    EXPECT_FALSE(box.IsDeleted());
    EXPECT_EQ(box.GetOutline()->GetRect(), (Rect{10, 10, 110, 60}));
    EXPECT_EQ(box.GetTextColor(), platform::RGB(1, 2, 3));
    box.Select(true, 1);
    box.Redo();
    EXPECT_EQ(box.GetOutline()->GetRect(), (Rect{15, 10, 115, 60}));
    EXPECT_EQ(box.GetTextColor(), platform::RGB(9, 9, 9));
    EXPECT_TRUE(box.IsSelected());
    EXPECT_TRUE(box.RedoStack().IsEmpty());
}

TEST(DrawingObject, SettersAnswerZeroWhenNothingChanges)
{
    CTestDrawing box;
    box.SetEffectStale(false);
    EXPECT_EQ(box.SetLineColor(box.GetOutline()->GetLineColor()), 0);
    EXPECT_EQ(box.SetLineWidth(box.GetOutline()->GetLineWidth()), 0);
    EXPECT_FALSE(box.IsEffectStale());
    EXPECT_EQ(box.SetLineColor(platform::RGB(200, 0, 0)), 1);
    EXPECT_FALSE(box.IsEffectStale());
    EXPECT_EQ(box.SetLineWidth(4), 1);
    EXPECT_TRUE(box.IsEffectStale());
    // The line width is taken off inside the box: 10 + 4 = 14, and 100 - 2 * 4 = 92.
    EXPECT_EQ(box.GetX(), 14);
    EXPECT_EQ(box.GetWidth(), 92);
}

TEST(DrawingObject, DeletedOrLockedObjectsAreNotHit)
{
    CTestDrawing box;
    EXPECT_EQ(box.HitTest({60, 35}), HitCentre);
    box.SetLocked(true);
    EXPECT_EQ(box.HitTest({60, 35}), HitNothing);
    box.SetLocked(false);
    box.MarkDeleted(true);
    EXPECT_EQ(box.HitTest({60, 35}), HitNothing);
}

TEST(DrawingObject, StateRectTakesInTheHandles)
{
    CTestDrawing box;
    box.GetOutline()->SetLineWidth(2);
    auto state = box.Clone();
    // The box grows by 10 on each side: 10 - 10 = 0, 110 + 10 = 120, 60 + 10 = 70.
    EXPECT_EQ(box.GetStateRect(*state), (Rect{0, 0, 120, 70}));
}
