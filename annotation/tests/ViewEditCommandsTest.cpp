/*
 * Runs the view's editing commands on a shown view and checks the objects, the modified flag and
 * the undo history afterwards. It covers copy and paste, delete, lock, stacking, label alignment
 * and settings, ribbon styles, canvas properties and the context menu. Tests focus or select
 * objects, call the view directly or go through the command registry, and then step back and forth
 * with Undo and Redo. The object clipboard, annotation settings, tool state and dialog runner are
 * shared by the whole process, so the fixture resets or restores them around each test.
 */
#include "annotation/AnnotationClasses.h"
#include "annotation/AnnotationProperty.h"
#include "annotation/Canvas.h"
#include "annotation/DrawingObjectOutline.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/Label.h"
#include "annotation/LabelOutline.h"
#include "annotation/tests/TestSupport.h"
#include "common/CommandIds.h"
#include "platform/core/MessageRecorder.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "settings/AnnotationSettings.h"
#include "settings/AnnotationToolState.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <vector>

using platform::Point;
using platform::Rect;

namespace {

// A type and not a plain call, so that the store can be replaced from within the fixture's member
// list, ahead of the members declared after it.
struct InMemorySettings {
    InMemorySettings() { platform::setUserSettings(platform::SettingsStore::inMemory()); }
};

// A shown view over a 400 x 300 picture; the application's commands that
// the view's menus and copy reach are stand-ins that count their calls.
class ViewEditCommandsTest : public ::testing::Test {
protected:
    ViewEditCommandsTest()
    {
        // Both clipboards outlive a test; leftovers from an earlier one would change what paste
        // does and when it is enabled.
        g_ObjectClipboard.DeleteAll();
        QGuiApplication::clipboard()->clear();
        window.resize(900, 700);
        view.setFixedSize(600, 500);
        window.show();
        view.RegisterCommands(commands);
        // Stands in for the application's picture copy, so a test can see that copying was passed
        // on to it.
        commands.add(ID_COPY_TO_CLIPBOARD, [this] { ++pictureCopies; });
        const std::vector<uint32_t> pixels(400 * 300, 0xFF336699u);
        EXPECT_EQ(doc.NewFromPixels(pixels.data(), 400, 300, "Shot", 96), 1);
        // Starts unmodified, so a flag found set later comes from the edit under test.
        doc.SetModifiedFlag(false);
    }
    ~ViewEditCommandsTest() override
    {
        // The runner is static; one left in place would go on answering the dialogs of later
        // tests.
        CImgEditView::SetDialogRunner({});
        g_ObjectClipboard.DeleteAll();
        g_AnnotationSettings = savedSettings;
        g_AnnotationToolState = savedToolState;
        doc.SetModifiedFlag(false);
    }

    // Returns a raw pointer taken before ownership moves to the document. The selection is cleared
    // so that each test picks its objects itself.
    CDrawable* Append(const Rect& rect)
    {
        auto drawing = std::make_unique<CTestDrawing>(rect);
        CDrawable* raw = drawing.get();
        doc.AppendObject(std::move(drawing));
        view.ClearSelection();
        return raw;
    }
    CLabel* AddLabel(int number, int x, int y)
    {
        auto* label = static_cast<CLabel*>(doc.NewLabel(x, y));
        label->SetNumber(number);
        return label;
    }
    // Gives the stacking position, or -1 for an object not in the document. The canvas is 0 and
    // the picture 1, so the first object a test adds is at 2; higher positions lie on top.
    int IndexOf(const CDrawable* object) const
    {
        for (int i = 0; i < doc.GetObjects().GetSize(); ++i)
            if (doc.GetObjects().GetAt(i) == object)
                return i;
        return -1;
    }
    CDrawable* Last() const { return doc.GetObjects().GetAt(doc.GetObjects().GetSize() - 1); }
    bool Enabled(uint id) { return commands.query(id).enabled(); }

    // Must stay the first member: the settings store is replaced before the document and the view
    // are constructed.
    InMemorySettings settings;
    // Copies of the globals from before the test's changes; the destructor writes them back.
    const AnnotationSettings savedSettings = g_AnnotationSettings;
    const AnnotationToolState savedToolState = g_AnnotationToolState;
    platform::MessageRecorder messages;
    platform::CommandRegistry commands;
    CImgEditDoc doc;
    QWidget window;
    CImgEditView view{doc, &window};
    int pictureCopies = 0;
};

}  // namespace

// --- Object clipboard ---------------------------------------------------------

TEST_F(ViewEditCommandsTest, EachPasteLandsTenPixelsFromTheCopiedObjects)
{
    CDrawable* first = Append({20, 30, 70, 60});
    CDrawable* second = Append({100, 100, 150, 140});
    view.AddToSelection(first);
    view.AddToSelection(second);
    view.OnEditCopy();
    ASSERT_EQ(g_ObjectClipboard.GetSize(), 2);

    const int before = doc.GetObjects().GetSize();
    view.OnEditPaste();
    view.OnEditPaste();
    ASSERT_EQ(doc.GetObjects().GetSize(), before + 4);
    for (int paste = 0; paste < 2; ++paste) {
        // Both pastes are offset from the copied objects, not from each other: {20, 30, 70, 60}
        // lands at {30, 40, 80, 70} each time. Each paste appends two objects in copy order, hence
        // the step of 2.
        EXPECT_EQ(doc.GetObjects().GetAt(before + 2 * paste)->GetOutlineRect(), (Rect{30, 40, 80, 70}));
        EXPECT_EQ(doc.GetObjects().GetAt(before + 2 * paste + 1)->GetOutlineRect(), (Rect{110, 110, 160, 150}));
    }
    // The second paste's objects are selected together.
    EXPECT_EQ(view.Selection().GetSelection().GetCount(), 2);
    EXPECT_TRUE(Last()->IsSelected());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(first->GetOutlineRect(), (Rect{20, 30, 70, 60}));
}

TEST_F(ViewEditCommandsTest, CopyOfAPictureOnlyDocumentGoesThroughTheDocument)
{
    // Object 1 is the picture, which is not an annotation. CopyObjects then returns false, leaves
    // the object clipboard empty and runs the picture copy command instead.
    view.FocusObject(doc.GetObjects().GetAt(1));
    EXPECT_FALSE(view.CopyObjects());
    EXPECT_EQ(pictureCopies, 1);
    EXPECT_EQ(g_ObjectClipboard.GetSize(), 0);
    EXPECT_FALSE(Enabled(ID_EDIT_COPY)) << "no annotation to copy";
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE)) << "nothing to paste";
}

TEST_F(ViewEditCommandsTest, CutDeletesWhatItCopiedAndUndoBringsItBack)
{
    CDrawable* drawing = Append({20, 30, 70, 60});
    view.FocusObject(drawing);
    // Drops any flag set while adding the object, so the later check sees the cut alone.
    doc.SetModifiedFlag(false);
    view.OnEditCut();
    ASSERT_EQ(g_ObjectClipboard.GetSize(), 1);
    // Cutting only marks the object deleted. It stays in the document, so the pointer remains
    // valid and Undo can bring the same object back.
    EXPECT_TRUE(drawing->IsDeleted());
    EXPECT_TRUE(doc.IsModified());
    view.OnEditUndo();
    EXPECT_FALSE(drawing->IsDeleted());
    // Undo does not empty the object clipboard, so the cut object can still be pasted.
    view.OnEditPaste();
    EXPECT_EQ(Last()->GetOutlineRect(), (Rect{30, 40, 80, 70}));
}

TEST_F(ViewEditCommandsTest, PasteOfAClipboardPictureAddsALayer)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    auto offer = std::make_unique<QMimeData>();
    // The offer holds only encoded PNG bytes, so the paste has to decode them to get a layer of 30
    // x 20.
    offer->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(offer.release());  // the clipboard owns the offer
    // Not every platform plugin keeps clipboard data; without it the paste cannot be tested, so
    // the test is skipped and not failed.
    if (!CImgEditView::ClipboardHasPicture())
        GTEST_SKIP() << "the platform keeps no clipboard";
    const int before = doc.GetObjects().GetSize();
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    view.OnEditPaste();
    ASSERT_EQ(doc.GetObjects().GetSize(), before + 1);
    EXPECT_EQ(Last()->GetWidth(), 30);
    EXPECT_EQ(Last()->GetHeight(), 20);
    EXPECT_TRUE(doc.IsModified());
}

// --- Delete, lock, order --------------------------------------------------------

TEST_F(ViewEditCommandsTest, DeleteAndLockActOnTheFocusedObject)
{
    CDrawable* drawing = Append({20, 30, 70, 60});
    EXPECT_FALSE(Enabled(ID_DELETE_OBJECT));
    view.FocusObject(drawing);
    EXPECT_TRUE(Enabled(ID_DELETE_OBJECT));
    EXPECT_EQ(commands.query(ID_TOGGLE_LOCK).checked(), false);

    view.OnToggleLock();
    EXPECT_TRUE(drawing->IsLocked());
    // Locking also takes the focus away, which in turn disables the lock command because it needs
    // a focused object.
    EXPECT_EQ(view.GetFocusedObject(), nullptr);
    EXPECT_FALSE(Enabled(ID_TOGGLE_LOCK));

    CDrawable* other = Append({100, 100, 150, 140});
    view.FocusObject(other);
    view.OnDeleteObject();
    EXPECT_TRUE(other->IsDeleted());
    view.OnEditUndo();
    EXPECT_FALSE(other->IsDeleted());
}

TEST_F(ViewEditCommandsTest, ToggleLockIsUndoneAndRedone)
{
    CDrawable* drawing = Append({20, 30, 70, 60});
    view.FocusObject(drawing);
    view.OnToggleLock();
    ASSERT_TRUE(drawing->IsLocked());
    // The focus was lost with the lock, so Undo must reach the object without relying on it.
    view.OnEditUndo();
    EXPECT_FALSE(drawing->IsLocked());
    view.OnEditRedo();
    EXPECT_TRUE(drawing->IsLocked());
}

TEST_F(ViewEditCommandsTest, PastedCopiesKeepTheirShadowAndLock)
{
    CDrawable* drawing = Append({20, 30, 70, 60});
    ShadowRecord shadow;
    shadow.distance = 12;
    shadow.opacity = 0.3f;
    drawing->SetShadow(shadow);
    drawing->SetShadowOn(true);
    CDrawable* locked = Append({100, 100, 150, 140});
    locked->SetLocked(true);
    view.AddToSelection(drawing);
    view.AddToSelection(locked);
    view.OnEditCopy();
    view.OnEditPaste();
    // Paste keeps the copy order, so the copy of the locked object is last and the one with the
    // shadow just before it.
    CDrawable* pastedLocked = Last();
    CDrawable* pasted = doc.GetObjects().GetAt(doc.GetObjects().GetSize() - 2);
    EXPECT_TRUE(pasted->IsShadowOn());
    EXPECT_EQ(pasted->GetShadow(), shadow);
    EXPECT_TRUE(pastedLocked->IsLocked());
}

TEST_F(ViewEditCommandsTest, BringToTopIsAnEditThatUndoAndRedoRestack)
{
    CDrawable* bottom = Append({20, 30, 70, 60});
    CDrawable* middle = Append({40, 40, 90, 90});
    CDrawable* top = Append({60, 60, 120, 120});
    doc.SetModifiedFlag(false);
    view.FocusObject(bottom);
    view.OnBringToTop();
    EXPECT_EQ(Last(), bottom);
    // Raising the object at 2 moves the others down by one, middle from 3 to 2 and top from 4 to
    // 3. Their order among themselves must not change.
    EXPECT_EQ(IndexOf(middle), 2);
    EXPECT_EQ(IndexOf(top), 3);
    EXPECT_TRUE(doc.IsModified());

    view.OnEditUndo();
    EXPECT_EQ(IndexOf(bottom), 2);
    EXPECT_EQ(Last(), top);
    view.OnEditRedo();
    EXPECT_EQ(Last(), bottom);
}

TEST_F(ViewEditCommandsTest, TheTopmostObjectAndTheCanvasStayWhereTheyAre)
{
    CDrawable* top = Append({20, 30, 70, 60});
    view.FocusObject(top);
    doc.SetModifiedFlag(false);
    view.OnBringToTop();
    // Raising the object that is already on top changes nothing and must not count as an edit.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(view.Selection().CanRedo());

    CCanvas* canvas = doc.GetCanvas();
    view.FocusObject(canvas);
    view.OnBringToTop();
    // The canvas has to remain object 0; the raise is ignored even when it has the focus.
    EXPECT_EQ(doc.GetObjects().GetAt(0), canvas);
}

TEST_F(ViewEditCommandsTest, UndoOfARestackKeepsObjectsAddedSinceOnTop)
{
    CDrawable* bottom = Append({20, 30, 70, 60});
    CDrawable* top = Append({60, 60, 120, 120});
    view.FocusObject(bottom);
    view.OnBringToTop();
    CDrawable* later = Append({200, 200, 220, 220});
    view.ClearSelection();
    // Undo the new object first, then the restacking.
    view.OnEditUndo();
    view.OnEditUndo();
    // After the raise the order is top 2, bottom 3, later 4. Undoing the addition keeps later in
    // the array, so undoing the raise has to swap the lower two and leave position 4 alone.
    EXPECT_EQ(IndexOf(bottom), 2);
    EXPECT_EQ(IndexOf(top), 3);
    EXPECT_EQ(IndexOf(later), 4);
}

// --- Labels -----------------------------------------------------------------------

TEST_F(ViewEditCommandsTest, GroupAlignmentFollowsTheLowestNumberAndOneUndoRestoresAll)
{
    // Added and selected in the order 3, 1, 2, so the label with the lowest number is neither
    // first nor last. Aligning to the first selected label would fail here.
    CLabel* three = AddLabel(3, 50, 50);
    CLabel* one = AddLabel(1, 120, 90);
    CLabel* two = AddLabel(2, 200, 140);
    std::vector<Rect> before;
    for (CLabel* label : {three, one, two}) {
        before.push_back(label->GetOutlineRect());
        view.AddToSelection(label);
    }
    view.GroupAlignLabels(true);
    for (CLabel* label : {three, one, two})
        EXPECT_EQ(label->GetOutlineRect().top, before[1].top);
    EXPECT_EQ(three->GetOutlineRect().left, before[0].left);
    EXPECT_TRUE(view.Selection().GetSelection().IsEmpty());

    // A single Undo has to restore all three labels, so the alignment must be recorded as one
    // entry.
    view.OnEditUndo();
    EXPECT_EQ(three->GetOutlineRect(), before[0]);
    EXPECT_EQ(one->GetOutlineRect(), before[1]);
    EXPECT_EQ(two->GetOutlineRect(), before[2]);
}

TEST_F(ViewEditCommandsTest, GroupAlignmentWithoutLabelsTellsTheUser)
{
    view.AddToSelection(Append({20, 30, 70, 60}));
    view.GroupAlignLabels(false);
    // Comparing the whole list also shows that the message appeared exactly once.
    EXPECT_EQ(messages.ids(), QList<uint32_t>{47342});
}

TEST_F(ViewEditCommandsTest, AnchorAlignmentMovesEveryLiveLabelInOneUndoableEntry)
{
    CLabel* anchor = AddLabel(1, 50, 50);
    CLabel* second = AddLabel(2, 150, 120);
    CLabel* deleted = AddLabel(3, 250, 200);
    CLabel* fourth = AddLabel(4, 300, 240);
    // Marked directly, without an undo entry. The label is still in the document's array, so
    // alignment has to skip it by its deleted state.
    deleted->MarkDeleted(true);
    const Rect secondBefore = second->GetOutlineRect();
    const Rect fourthBefore = fourth->GetOutlineRect();
    const Rect deletedBefore = deleted->GetOutlineRect();

    // Nothing has the focus yet, so this call may only report the missing anchor. The aligned
    // positions checked below come from the second call.
    view.AnchorAlignLabels(false);
    EXPECT_EQ(messages.ids(), QList<uint32_t>{47341}) << "no anchor focused";

    view.FocusObject(anchor);
    view.AnchorAlignLabels(false);
    const int32_t left = anchor->GetOutlineRect().left;
    EXPECT_EQ(second->GetOutlineRect().left, left);
    EXPECT_EQ(fourth->GetOutlineRect().left, left);
    EXPECT_EQ(deleted->GetOutlineRect(), deletedBefore);
    // The anchor keeps the focus, unlike group alignment, which clears the selection.
    EXPECT_EQ(view.GetFocusedObject(), anchor);

    view.OnEditUndo();
    EXPECT_EQ(second->GetOutlineRect(), secondBefore);
    EXPECT_EQ(fourth->GetOutlineRect(), fourthBefore);
}

TEST_F(ViewEditCommandsTest, LabelSettingsWithAFocusedObjectUndoEveryChangedLabel)
{
    CLabel* first = AddLabel(1, 50, 50);
    CLabel* second = AddLabel(2, 150, 120);
    CDrawable* drawing = Append({20, 30, 70, 60});
    const Rect firstBefore = first->GetOutlineRect();
    const Rect secondBefore = second->GetOutlineRect();
    view.FocusObject(drawing);

    // The focused object is no label, and with false as the last argument both labels change
    // although neither is selected.
    view.ApplyLabelSettings(CLabelOutline::StyleCircle, 40, false);
    for (CLabel* label : {first, second}) {
        EXPECT_EQ(label->GetOutlineRect().width(), 40);
        EXPECT_EQ(static_cast<CLabelOutline*>(label->GetOutline())->GetLabelStyle(), CLabelOutline::StyleCircle);
    }
    // Labels are resized from their top left corner, so that point must not move.
    EXPECT_EQ(first->GetOutlineRect().topLeft(), firstBefore.topLeft());
    EXPECT_EQ(view.GetFocusedObject(), nullptr);

    view.OnEditUndo();
    EXPECT_EQ(first->GetOutlineRect(), firstBefore);
    EXPECT_EQ(second->GetOutlineRect(), secondBefore);
}

TEST_F(ViewEditCommandsTest, LabelSettingsDialogRestartsNumberingUnlessOnlySelectedChange)
{
    AddLabel(1, 50, 50);
    // Any value but 0 would do; it makes the reset of the counter visible.
    doc.m_labelsMade = 4;
    // Answers the dialog by accepting it at once, so the test does not wait for a user. The
    // returned value tells the view whether to apply the settings.
    CImgEditView::SetDialogRunner([](QDialog& dialog) {
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });
    g_AnnotationSettings.labelSize = 30;
    view.OnLabelSettings();
    EXPECT_EQ(doc.m_labelsMade, 0);
    // Object 2 is the label, after the canvas and the picture; it takes the size from the settings
    // changed above.
    EXPECT_EQ(doc.GetObjects().GetAt(2)->GetOutlineRect().width(), 30);
}

// --- Ribbon styles ------------------------------------------------------------------

TEST_F(ViewEditCommandsTest, RibbonLineWidthIsTheGalleryItemPlusOne)
{
    // Set before the line is made, because a new drawing takes its width from the tool state: item
    // 0 gives width 1, and item 2 below gives 3.
    g_AnnotationToolState.drawLineWidth = 0;
    CDrawable* line = doc.NewDrawing(CImgEditDoc::kLineDrawing);
    line->SetOutlineRect({10, 10, 100, 100});
    ASSERT_EQ(line->GetOutline()->GetLineWidth(), 1);
    view.FocusObject(line);
    g_AnnotationToolState.drawLineWidth = 2;
    view.ApplyRibbonStyle(ID_DRAWING_LINE_WIDTH);
    EXPECT_EQ(line->GetOutline()->GetLineWidth(), 3);
    // The chosen width is also stored as a setting, and not just applied to the focused line.
    EXPECT_EQ(g_AnnotationSettings.lineWidth, 3);
    view.OnEditUndo();
    EXPECT_EQ(line->GetOutline()->GetLineWidth(), 1);
}

TEST_F(ViewEditCommandsTest, SelectionStylesReachObjectsAfterOneThatAlreadyHasTheStyle)
{
    CDrawable* first = Append({20, 30, 70, 60});
    CDrawable* second = Append({100, 100, 150, 140});
    // The first object already has the colour, so applying it there changes nothing. The loop over
    // the selection must still go on to the second.
    first->SetLineColor(platform::RGB(200, 0, 0));
    view.AddToSelection(first);
    view.AddToSelection(second);
    g_AnnotationToolState.drawLineColor = platform::RGB(200, 0, 0);
    view.ApplyRibbonStyle(ID_DRAWING_LINE_COLOR);
    EXPECT_EQ(second->GetOutline()->GetLineColor(), platform::RGB(200, 0, 0));
}

TEST_F(ViewEditCommandsTest, LineEndsChangeOnlyOnLines)
{
    CDrawable* line = doc.NewDrawing(CImgEditDoc::kLineDrawing);
    CDrawable* shape = Append({20, 30, 70, 60});
    view.AddToSelection(line);
    view.AddToSelection(shape);
    view.SetLineEndStyle(6);
    EXPECT_EQ(static_cast<CDrawingObjectOutline*>(line->GetOutline())->GetLineEndStyle(), 6);
    // The style is skipped for a shape, but the setting takes the new value all the same.
    EXPECT_EQ(static_cast<CDrawingObjectOutline*>(shape->GetOutline())->GetLineEndStyle(), 0);
    EXPECT_EQ(g_AnnotationSettings.lineEndStyle, 6);
}

TEST_F(ViewEditCommandsTest, ShadowSwitchesEverySelectedObjectWithoutAnUndoEntry)
{
    CDrawable* first = Append({20, 30, 70, 60});
    CDrawable* second = Append({100, 100, 150, 140});
    view.AddToSelection(first);
    view.AddToSelection(second);
    // Counted after the selection is made, so the comparison below covers the shadow call alone.
    const int entries = view.Selection().UndoStack().GetCount();
    view.SetObjectShadow(true);
    EXPECT_TRUE(first->IsShadowOn());
    EXPECT_TRUE(second->IsShadowOn());
    EXPECT_EQ(view.Selection().UndoStack().GetCount(), entries);
}

// --- Canvas properties ---------------------------------------------------------------

TEST_F(ViewEditCommandsTest, CanvasPropertiesResizeAndRecolourUndoably)
{
    CCanvas* canvas = doc.GetCanvas();
    const platform::COLORREF colour = canvas->GetBackgroundColor();
    view.ApplyCanvasProperties({500, 350, platform::RGB(1, 2, 3), 0});
    // An explicit size ends the automatic sizing; otherwise the next layout could replace the 500
    // x 350 just chosen.
    EXPECT_FALSE(doc.m_canvasFollowsObjects);
    EXPECT_EQ(canvas->GetWidth(), 500);
    EXPECT_EQ(canvas->GetHeight(), 350);
    EXPECT_EQ(canvas->GetBackgroundColor(), platform::RGB(1, 2, 3));
    // Size and colour come back with one Undo, so they belong to the same entry.
    view.OnEditUndo();
    EXPECT_EQ(canvas->GetWidth(), 400);
    EXPECT_EQ(canvas->GetBackgroundColor(), colour);

    // A width of 0 is refused and the canvas keeps its 400 pixels.
    view.ApplyCanvasProperties({0, 350, 0, 0});
    EXPECT_EQ(canvas->GetWidth(), 400);

    CImgEditView::SetDialogRunner([](QDialog& dialog) {
        // A cast to a reference throws std::bad_cast on a mismatch, so the test fails if the
        // command opens some other dialog.
        auto& properties = dynamic_cast<CAnnotationProperty&>(dialog);
        properties.show();
        properties.WidthSpin().setValue(450);
        properties.accept();
        return properties.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(commands.execute(ID_CANVAS_PROPERTIES));
    EXPECT_EQ(canvas->GetWidth(), 450);
    // Only the width was edited. The height is the restored 300 and not the undone 350, so the
    // dialog was filled from the current canvas.
    EXPECT_EQ(canvas->GetHeight(), 300);
}

// --- Context menu ---------------------------------------------------------------------

namespace {

// Turns a menu into command ids in display order, with 0 for a separator, so that it can be
// compared with a plain list.
QList<uint> MenuCommands(const platform::CommandRegistry& commands, const QMenu& menu)
{
    QList<uint> ids;
    for (const QAction* action : menu.actions())
        ids.append(action->isSeparator() ? 0 : commands.commandOf(action));
    return ids;
}

}  // namespace

TEST_F(ViewEditCommandsTest, ContextMenuOffersTheObjectOrTheImageCommands)
{
    CDrawable* drawing = Append({20, 30, 70, 60});
    // OnContextMenu takes screen coordinates, so a document point goes through client and then
    // viewport mapping, which accounts for scrolling and the window position.
    const auto screenAt = [this](Point documentPoint) {
        return Point::fromQPoint(view.viewport()->mapToGlobal(view.DocumentToClient(documentPoint).toQPoint()));
    };
    struct Case {
        const char* name;
        bool focus;
        Point at;
        int entry;
        QList<uint> items;
    };
    const QList<uint> objectItems{ID_BRING_TO_TOP,     ID_EDIT_COPY, ID_DELETE_OBJECT, ID_TOGGLE_LOCK, 0,
                                  ID_OBJECT_PROPERTIES};
    const QList<uint> imageItems{
        ID_CLEAR_IMAGE,   0, ID_MYWORK_ADD,       ID_COPY_TO_CLIPBOARD,    ID_FILE_SAVE_AS, ID_PRINT,
        ID_MERGE_OBJECTS, 0, ID_IMAGE_ATTRIBUTES, ID_SETTINGS_IMAGE_WINDOW};
    // With a My Work entry set, the menu must leave out the command that adds the document there;
    // the rest stays the same.
    QList<uint> storedImageItems = imageItems;
    storedImageItems.removeAll(ID_MYWORK_ADD);
    // With an object focused, its menu appears anywhere on the 400 x 300 canvas, even beside the
    // object at (300, 250), but not at (460, 360). Without focus, (40, 40) gives the image menu
    // although the drawing lies there, so the right click does not select it.
    for (const Case& c : {Case{"on the focused object", true, {40, 40}, 0, objectItems},
                          Case{"on the picture beside it", true, {300, 250}, 0, objectItems},
                          Case{"off the canvas", true, {460, 360}, 0, imageItems},
                          Case{"nothing selected", false, {40, 40}, 0, imageItems},
                          Case{"a My Work document", false, {40, 40}, 7, storedImageItems}}) {
        doc.m_myWorkEntry = c.entry;
        if (c.focus)
            view.FocusObject(drawing);
        else
            view.ClearSelection();
        view.OnContextMenu(screenAt(c.at));
        QMenu* menu = view.ContextMenu();
        ASSERT_NE(menu, nullptr) << c.name;
        EXPECT_EQ(MenuCommands(commands, *menu), c.items) << c.name;
        if (c.items == objectItems) {
            EXPECT_EQ(commands.commandOf(menu->defaultAction()), ID_OBJECT_PROPERTIES);
        }
        // Closed before the next case so that its popup does not stay open behind the following
        // one.
        menu->close();
    }
}

TEST_F(ViewEditCommandsTest, NoContextMenuWithoutAPicture)
{
    // A document of its own, since the fixture's already has a picture.
    CImgEditDoc empty;
    QWidget host;
    CImgEditView emptyView{empty, &host};
    emptyView.OnContextMenu({10, 10});
    EXPECT_EQ(emptyView.ContextMenu(), nullptr);
}
