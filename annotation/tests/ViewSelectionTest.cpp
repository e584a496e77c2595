/*
 * Exercises selection and undo on a hand-built object list, without a window or a document. The
 * fixture's ViewSelection works on drawables that are members of the fixture, and its host counts
 * some calls and ignores others. An edit follows a fixed order: focus the object, call PushUndo to
 * record its state, then change it, so that Undo can return to what was recorded. Besides the
 * selection's history, the drawables keep stacks of their own states.
 */
#include "annotation/Canvas.h"
#include "annotation/LineDrawing.h"
#include "annotation/RectOutline.h"
#include "annotation/ViewSelection.h"
#include "annotation/tests/TestSupport.h"

#include <gtest/gtest.h>

using platform::Rect;

namespace {

class RecordingHost : public SelectionHost {
public:
    void SetBufferDirty() override { ++dirty; }
    void MarkDocumentModified() override { ++modified; }
    void RefreshView() override { ++refreshed; }
    void CancelInsertTool() override {}
    void AutoSaveChanges() override {}
    platform::Point GetCanvasOrigin() const override { return {}; }
    int dirty = 0;
    int modified = 0;
    int refreshed = 0;
};

// A document's list: the canvas, a picture-sized object above it and two
// annotations.
class ViewSelectionTest : public ::testing::Test {
protected:
    ViewSelectionTest() : objects(false)
    {
        // The casts give the braced list one element type. The order matters: canvas at index 0,
        // layer at 1, then the annotations.
        for (CDrawable* object : {static_cast<CDrawable*>(&canvas), static_cast<CDrawable*>(&layer),
                                  static_cast<CDrawable*>(&first), static_cast<CDrawable*>(&second)})
            objects.AddReference(object);
    }

    // Declared ahead of selection, whose initialiser takes it.
    RecordingHost host;
    ViewSelection selection{host};
    CCanvas canvas;
    CTestDrawing layer{{0, 0, 400, 300}};
    CTestDrawing first{{10, 10, 50, 50}};
    CTestDrawing second{{100, 100, 150, 150}};
    // Last member, so it is destroyed before the drawables it refers to.
    CDrawableArray objects;
};

}  // namespace

TEST_F(ViewSelectionTest, TheTwoHundredAndFirstEditDropsTheOldest)
{
    selection.FocusObject(&first);
    for (int edit = 0; edit < 201; ++edit) {
        selection.PushUndo();
        first.Offset(1, 0);
    }
    // The 201 pushes record left edges 10 to 210. The cap of 200 drops the state with 10, so
    // undoing everything ends at 11.
    EXPECT_EQ(selection.UndoStack().GetCount(), 200);
    int undone = 0;
    while (selection.CanUndo()) {
        selection.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 200);
    EXPECT_EQ(first.GetOutline()->GetRect().left, 11);
}

TEST(GroupObjStack, KeptDocumentsBelowTheNewestStayWithinTheBudget)
{
    const auto document = [](int bytes) {
        auto entry = std::make_unique<CSelectedObjs>();
        entry->SetDocumentBytes(QByteArray(bytes, 'q'));
        return entry;
    };
    CGroupObjStack stack(200, 100);
    stack.Push(document(80));
    stack.Push(document(80));
    EXPECT_EQ(stack.GetCount(), 2) << "the newest is never weighed";
    // This push leaves 80 + 80 = 160 bytes below the newest against a budget of 100, so the oldest
    // goes and the entries of 80 and 10 remain.
    stack.Push(document(10));
    EXPECT_EQ(stack.GetCount(), 2) << "80 + 80 below the newest is over the budget";
    auto shape = MakeShape({0, 0, 10, 10});
    stack.PushObject(shape.get());
    EXPECT_EQ(stack.GetCount(), 3) << "80 + 10";
    stack.Push(std::make_unique<CSelectedObjs>());
    EXPECT_EQ(stack.GetCount(), 3) << "an entry with neither objects nor a document is not kept";
}

TEST_F(ViewSelectionTest, ANewEditClearsRedo)
{
    selection.FocusObject(&first);
    selection.PushUndo();
    selection.PushUndo();
    first.Offset(5, 0);
    selection.Undo();
    EXPECT_TRUE(selection.CanRedo());
    selection.PushUndo();
    EXPECT_FALSE(selection.CanRedo());
}

TEST_F(ViewSelectionTest, UndoAndRedoAMove)
{
    selection.FocusObject(&first);
    selection.PushUndo();  // creation
    selection.PushUndo();
    first.GetOutline()->Offset(20, 0);
    // Only the move is taken back. With the creation state alone on the stack, this undo would
    // mark the object deleted instead.
    selection.Undo();
    EXPECT_EQ(first.GetOutline()->GetRect(), (Rect{10, 10, 50, 50}));
    EXPECT_FALSE(first.IsDeleted());
    selection.Redo();
    EXPECT_EQ(first.GetOutline()->GetRect(), (Rect{30, 10, 70, 50}));
    EXPECT_TRUE(selection.CanUndo());
    EXPECT_FALSE(selection.CanRedo());
}

TEST_F(ViewSelectionTest, CtrlClickKeepsTheFocusedObjectFirst)
{
    selection.FocusObject(&second);
    selection.AddToSelection(&first, objects);
    // A second object turns the focus into a group: the focused pointer is cleared and the former
    // focus leads the list.
    EXPECT_EQ(selection.GetFocusedObject(), nullptr);
    ASSERT_EQ(selection.GetSelection().GetCount(), 2);
    EXPECT_EQ(selection.GetSelection().GetAt(0), &second);
    EXPECT_EQ(selection.GetSelection().GetAt(1), &first);
    EXPECT_TRUE(first.IsSelected());
    EXPECT_TRUE(second.IsSelected());
    // Adding a member again must not list it twice.
    selection.AddToSelection(&first, objects);
    EXPECT_EQ(selection.GetSelection().GetCount(), 2);
    EXPECT_EQ(selection.GetSelection().HitTest({20, 20}), 10);
}

TEST_F(ViewSelectionTest, RubberBandOverCanvasAndPictureSelectsNothing)
{
    // An outline inside the band makes the canvas qualify by geometry, so leaving it out is a rule
    // of the selection itself.
    canvas.SetOutline(std::make_unique<CRectOutline>(Rect{0, 0, 400, 300}));
    CDrawableArray baseLayers(false);
    baseLayers.AddReference(&canvas);
    baseLayers.AddReference(&layer);
    selection.SelectObjectsInRect({-10, -10, 500, 500}, baseLayers);
    EXPECT_TRUE(selection.GetSelection().IsEmpty());
    EXPECT_FALSE(layer.IsSelected());
    // The layer has the same type as the two annotations and fits the band as well, so neither
    // type nor position in the band is what excludes it.
    selection.SelectObjectsInRect({-10, -10, 500, 500}, objects);
    ASSERT_EQ(selection.GetSelection().GetCount(), 2);
    EXPECT_EQ(selection.GetSelection().GetAt(0), &first);
}

TEST_F(ViewSelectionTest, RubberBandTakesWholeLinesThatAreShown)
{
    CLineDrawing inside{DrawingStyle{}};
    CLineDrawing deleted{DrawingStyle{}};
    CLineDrawing halfOut{DrawingStyle{}};
    for (CLineDrawing* line : {&inside, &deleted, &halfOut}) {
        line->SetOutlineRect({20, 200, 21, 201});
        int32_t dx = 50;
        int32_t dy = 10;
        line->GetOutline()->DragBy(dx, dy, 12);
        objects.AddReference(line);
    }
    int32_t dx = -30;
    int32_t dy = 0;
    // Takes part of the line from x = 20 to -10, left of the band's edge at 0; a line only partly
    // covered is not selected.
    halfOut.GetOutline()->DragBy(dx, dy, 15);
    deleted.MarkDeleted(true);
    selection.SelectObjectsInRect({0, 150, 300, 250}, objects);
    EXPECT_TRUE(selection.GetSelection().Contains(&inside));
    EXPECT_FALSE(selection.GetSelection().Contains(&deleted));
    EXPECT_FALSE(selection.GetSelection().Contains(&halfOut));
}

TEST_F(ViewSelectionTest, NewObjectIsUndoneAndRedone)
{
    CTestDrawing added{{200, 200, 220, 220}};
    objects.AddReference(&added);
    selection.SelectNewObject(&added, objects);
    EXPECT_FALSE(added.IsDeleted());
    EXPECT_TRUE(added.IsSelected());
    selection.Undo();
    EXPECT_TRUE(added.IsDeleted());
    selection.Redo();
    EXPECT_FALSE(added.IsDeleted());
    // The redo has to put the creation back on the undo stack, or this step would find nothing to
    // undo.
    selection.Undo();
    EXPECT_TRUE(added.IsDeleted());
}

TEST_F(ViewSelectionTest, ResetEmptiesTheHistoryAndKeepsOneStateOfTheBaseLayers)
{
    selection.FocusObject(&layer);
    selection.PushUndo();
    selection.PushUndo();
    selection.Reset(objects);
    EXPECT_FALSE(selection.CanUndo());
    EXPECT_FALSE(selection.CanRedo());
    EXPECT_EQ(selection.GetFocusedObject(), nullptr);
    EXPECT_FALSE(layer.IsSelected());
    // Reset leaves both base layers with a single state, the canvas too, though nothing was pushed
    // for it here.
    EXPECT_EQ(layer.UndoStack().GetCount(), 1);
    EXPECT_EQ(canvas.UndoStack().GetCount(), 1);
}
