/*
 * Sends mouse and menu events to the object list and checks the effect on the document and the
 * view: which rows appear, what a click selects, and how a drag reorders objects as an undoable
 * edit. The fixture joins one document, a view that registers its commands, and a list that shares
 * the command registry. Rows run against document order and leave out the canvas at index 0, so
 * after FiveRows row r stands for index 5 - r. Separate tests without the fixture cover the type
 * names and the toolbar.
 */
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/ObjectListBar.h"
#include "annotation/ObjectListCtrl.h"
#include "annotation/tests/TestSupport.h"
#include "common/CommandIds.h"
#include "platform/core/MessageRecorder.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/settings/SettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <vector>

using platform::Rect;

namespace {

// Swaps the user settings for an in-memory store on construction, so simply being a member is
// enough to put it in place.
struct InMemorySettings {
    InMemorySettings() { platform::setUserSettings(platform::SettingsStore::inMemory()); }
};

class ObjectListTest : public ::testing::Test {
protected:
    ObjectListTest()
    {
        view.RegisterCommands(commands);
        list.SetDocument(&doc);
        // Higher than the 250 pixels five rows take, so nothing scrolls and points below the last
        // row still fall inside the list.
        list.resize(240, 400);
        window.show();
        list.show();
    }

    void NewPicture()
    {
        const std::vector<uint32_t> pixels(size_t(200) * 100, 0xFF2060A0u);
        // A fatal assertion leaves only this helper; the test that called it carries on.
        ASSERT_EQ(doc.NewFromPixels(pixels.data(), 200, 100, "Shot", 96), 1);
    }
    // A picture with four annotations: indices 1 (picture) to 5, rows from
    // the top 5, 4, 3, 2, 1.
    void FiveRows()
    {
        // The drop test calls this repeatedly, after edits, so the flag is cleared before the old
        // document is replaced.
        doc.SetModifiedFlag(false);
        NewPicture();
        for (int i = 0; i < 4; ++i)
            Append({10 + i, 10, 60 + i, 40});
        // Cleared again after the setup, so that IsModified later reports only what the test
        // itself did.
        doc.SetModifiedFlag(false);
    }
    CDrawable* Append(const Rect& rect)
    {
        auto drawing = std::make_unique<CTestDrawing>(rect);
        // Taken before the move empties the unique_ptr. The document owns the object from then on,
        // and the pointer is good only while the object exists there.
        CDrawable* raw = drawing.get();
        doc.AppendObject(std::move(drawing));
        return raw;
    }
    CDrawable* At(int index) { return doc.GetObjects().GetAt(index); }
    // In a scroll area the viewport receives the mouse events, so tests address it and not the
    // list itself.
    QWidget* Rows() { return list.viewport(); }
    // The client point in the middle of a row, or at a y in the list.
    static QPoint RowPoint(int row, int dy = 25) { return {100, row * CObjectListCtrl::kRowHeight + dy}; }
    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(Rows(), Qt::LeftButton, {}, from);
        QTest::mouseMove(Rows(), to);
        QTest::mouseRelease(Rows(), Qt::LeftButton, {}, to);
    }
    // Records object identities with the canvas included, so a position in the result equals the
    // document index.
    std::vector<CDrawable*> Order()
    {
        std::vector<CDrawable*> order;
        for (int i = 0; i < doc.GetObjects().GetSize(); ++i)
            order.push_back(At(i));
        return order;
    }

    // Must stay the first member, so that the in-memory store is installed before the document,
    // view and list are constructed. Destruction runs the other way: the list and view go before
    // the window, document and registry they were given.
    InMemorySettings settings;
    platform::MessageRecorder messages;
    platform::CommandRegistry commands;
    CImgEditDoc doc;
    QWidget window;
    CImgEditView view{doc, &window};
    CObjectListCtrl list{commands};
};

}  // namespace

TEST(ObjectListNames, TypeNamesFollowTheRuntimeClass)
{
    const std::pair<const char*, const char*> names[] = {
        {"CAlphaImage", "Image"},
        {"CDDBImage", "Image"},
        {"CLabel", "Label"},
        {"CRoundedRectCallout", "Rounded Rectangle Callout"},
        {"CTextDrawing", "Text"},
        {"CLine2Callout", "Line Callout"},
        {"CDrawings", "Vector Drawing"},
        {"CRightArrowCallout", "Right Arrow Callout"},
        {"CTestShape", "CTestShape"},
    };
    // Several classes may share one name, as the two image classes do. A class with no display
    // name, such as CTestShape, is shown under its class name.
    for (const auto& [className, shown] : names)
        EXPECT_EQ(CObjectListCtrl::GetTypeName(QString::fromLatin1(className)), QString::fromLatin1(shown));
}

TEST_F(ObjectListTest, RowsLeaveOutTheCanvasAndDeletedObjects)
{
    FiveRows();
    // Lower than the four remaining rows, which need 200 pixels, so the scroll range is above zero
    // and one row too many would show as 50 extra.
    list.resize(240, 120);
    // The rows below close the gap, leaving indices 5, 4, 2 and 1 at y 0, 50, 100 and 150. So y
    // 199 is the last pixel that hits and 200 gives -1, even though both lie below the visible
    // part.
    At(3)->MarkDeleted(true);
    EXPECT_EQ(list.RowCount(), 4);
    const struct {
        int y;
        int index;
    } hits[] = {{0, 5}, {49, 5}, {50, 4}, {100, 2}, {150, 1}, {199, 1}, {200, -1}, {-1, -1}, {10000, -1}};
    for (const auto& hit : hits)
        EXPECT_EQ(list.HitTestRow(0, hit.y), hit.index) << "y " << hit.y;

    EXPECT_EQ(CObjectListCtrl::GetItemText(*At(1)), "200 x 100") << "the picture's size";
    // Lets pending resize events settle before the viewport height is read.
    QApplication::processEvents();
    list.UpdateScrollBars();
    EXPECT_EQ(list.verticalScrollBar()->maximum(), std::max(0, 4 * 50 - list.viewport()->height()))
        << "a deleted object takes no scroll range";
}

TEST_F(ObjectListTest, CanvasOnlyDocumentShowsAnEmptyListWithoutTheNotice)
{
    // Blank means every viewport pixel has the palette's base colour, so either a row or the
    // notice makes it false.
    const auto isBlank = [this] {
        const QImage shown = Rows()->grab().toImage();
        const QRgb base = list.palette().color(QPalette::Base).rgb();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != base)
                    return false;
        return true;
    };
    EXPECT_FALSE(isBlank()) << "no picture: the notice is shown";
    // Null pixels give a document holding the canvas alone, which is not the same as having no
    // picture.
    ASSERT_EQ(doc.NewFromPixels(nullptr, 300, 200, "Untitled", 96), 1);
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.HitTestRow(0, 10), -1);
    EXPECT_TRUE(isBlank());
}

TEST_F(ObjectListTest, ClicksSelectThroughTheView)
{
    FiveRows();
    QTest::mouseClick(Rows(), Qt::LeftButton, {}, RowPoint(1));
    EXPECT_EQ(view.GetFocusedObject(), At(4));

    QTest::mouseClick(Rows(), Qt::LeftButton, Qt::ControlModifier, RowPoint(0));
    // A single object is held as the focus and several as the selection. Adding a second one
    // therefore clears the focus and puts both into the selection.
    EXPECT_EQ(view.GetFocusedObject(), nullptr);
    EXPECT_TRUE(view.Selection().GetSelection().Contains(At(4)));
    EXPECT_TRUE(view.Selection().GetSelection().Contains(At(5)));

    QTest::mouseClick(Rows(), Qt::LeftButton, {}, RowPoint(2));
    QTest::mouseClick(Rows(), Qt::LeftButton, Qt::ControlModifier, RowPoint(2));
    EXPECT_EQ(view.GetFocusedObject(), At(3)) << "Ctrl+click on the focused row keeps it alone";
    EXPECT_TRUE(view.Selection().GetSelection().IsEmpty());

    // Row 7 is at y 375, past the rows' end at 250 but still within the list.
    QTest::mouseClick(Rows(), Qt::LeftButton, {}, RowPoint(7));
    EXPECT_EQ(view.GetFocusedObject(), nullptr) << "below the last row";
    EXPECT_TRUE(view.Selection().GetSelection().IsEmpty());
}

TEST_F(ObjectListTest, CtrlClickAddsWithoutDragging)
{
    FiveRows();
    const std::vector<CDrawable*> before = Order();
    QTest::mousePress(Rows(), Qt::LeftButton, Qt::ControlModifier, RowPoint(0));
    EXPECT_FALSE(list.IsDragging());
    QTest::mouseMove(Rows(), RowPoint(3, 40));
    // Without a drag begun by the press, moving over other rows offers no place to drop.
    EXPECT_EQ(list.GetDropPosition(), -1);
    QTest::mouseRelease(Rows(), Qt::LeftButton, Qt::ControlModifier, RowPoint(3, 40));
    EXPECT_EQ(Order(), before);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ObjectListTest, DropPositionFollowsTheHalfRows)
{
    FiveRows();
    const struct {
        int row;   // the row dragged
        int y;     // where it is released, list y
        int drop;  // the insertion index shown
        // Index after the release. Moving up it is one less than the drop index, since taking the
        // object out shifts those above it down: row 3 is index 2, and drop 6 lands at 5. Moving
        // down the two agree, as with drop 4 landing at 4.
        int landsAt;
    } cases[] = {
        {0, 30, -1, 5},  // less than half a row: still its own row
        {0, 60, -1, 5},  // upper half of the next row: its own place
        {0, 80, 4, 4},   // lower half of the next row: one step down
        {3, 10, 6, 5},   // upper half of the first row: the top
        {0, 230, 1, 1},  // lower half of the last row: the bottom
        {0, 260, 0, 5},  // the gap just below the last row: nowhere
        {0, 320, 1, 1},  // well below the last row: the bottom
        {4, 160, 3, 2},  // the picture, raised over one annotation
    };
    for (const auto& c : cases) {
        // Each case needs the original order and a clear modified flag. The objects are new each
        // time, so the dragged one is looked up afterwards.
        FiveRows();
        CDrawable* dragged = At(5 - c.row);
        QTest::mousePress(Rows(), Qt::LeftButton, {}, RowPoint(c.row));
        ASSERT_TRUE(list.IsDragging());
        QTest::mouseMove(Rows(), QPoint(100, c.y));
        EXPECT_EQ(list.GetDropPosition(), c.drop) << "row " << c.row << " to y " << c.y;
        QTest::mouseRelease(Rows(), Qt::LeftButton, {}, QPoint(100, c.y));
        EXPECT_EQ(list.GetDropPosition(), -1);
        EXPECT_EQ(doc.GetObjects().IndexOf(dragged), c.landsAt) << "row " << c.row << " to y " << c.y;
        EXPECT_EQ(view.GetFocusedObject(), dragged) << "the dragged object stays focused";
        // Dropping an object back into its own place is not an edit and must leave the document
        // unmodified.
        EXPECT_EQ(doc.IsModified(), c.landsAt != 5 - c.row);
    }
}

TEST_F(ObjectListTest, ReorderingIsOneUndoableEdit)
{
    FiveRows();
    const std::vector<CDrawable*> before = Order();
    // At y 180 the pointer is in the lower half of row 3, which is index 2, so the top object is
    // inserted at 2.
    Drag(RowPoint(0), QPoint(100, 180));
    const std::vector<CDrawable*> after = Order();
    ASSERT_NE(after, before);
    EXPECT_EQ(after[2], before[5]);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(view.Selection().CanUndo());

    view.OnEditUndo();
    EXPECT_EQ(Order(), before);
    view.OnEditRedo();
    EXPECT_EQ(Order(), after);

    // An object added and taken back above the moved one leaves the move's
    // undo meaning the same places.
    Append({0, 0, 20, 20});
    // The first undo removes the appended object, the second reverses the move.
    view.OnEditUndo();
    view.OnEditUndo();
    EXPECT_EQ(At(5), before[5]);
    EXPECT_EQ(At(2), before[2]);
}

TEST_F(ObjectListTest, DragSurvivesObjectsChangingUnderIt)
{
    FiveRows();
    QTest::mousePress(Rows(), Qt::LeftButton, {}, RowPoint(0));
    // Replaces all objects while the button is down, so whatever the list remembered at the press
    // no longer exists. The release point would otherwise be a valid drop at the bottom.
    ASSERT_EQ(doc.NewFromPixels(nullptr, 50, 50, "Other", 96), 1);
    QTest::mouseRelease(Rows(), Qt::LeftButton, {}, QPoint(100, 230));
    EXPECT_EQ(doc.GetObjects().GetSize(), 1) << "the dragged object is gone: nothing moves";
}

TEST_F(ObjectListTest, DoubleClickAndMenuRunTheObjectCommands)
{
    FiveRows();
    int properties = 0;
    commands.add(ID_OBJECT_PROPERTIES, [&] { ++properties; });
    // The first click of a double-click arrives as a click of its own.
    QTest::mouseClick(Rows(), Qt::LeftButton, {}, RowPoint(1));
    QTest::mouseDClick(Rows(), Qt::LeftButton, {}, RowPoint(1));
    EXPECT_EQ(properties, 1);
    EXPECT_EQ(view.GetFocusedObject(), At(4));

    // Built without a parent, so the unique_ptr is its sole owner.
    std::unique_ptr<QMenu> menu(list.BuildContextMenu(nullptr));
    QList<uint> ids;
    for (QAction* action : menu->actions())
        ids.append(commands.commandOf(action));
    // The order is part of the check, and 0 marks an entry that carries no command.
    EXPECT_EQ(ids,
              (QList<uint>{ID_BRING_TO_TOP, ID_EDIT_COPY, ID_DELETE_OBJECT, ID_TOGGLE_LOCK, 0, ID_OBJECT_PROPERTIES}));
    ASSERT_NE(menu->defaultAction(), nullptr);
    EXPECT_EQ(menu->defaultAction()->text(), "Object &Properties...");
    EXPECT_TRUE(menu->defaultAction()->isEnabled());
}

TEST_F(ObjectListTest, CtrlRightClickShowsNoMenu)
{
    FiveRows();
    const QPoint at = RowPoint(0);
    QContextMenuEvent withCtrl(QContextMenuEvent::Mouse, at, Rows()->mapToGlobal(at), Qt::ControlModifier);
    // sendEvent delivers at once, so a menu would already be open when the next line looks for it.
    QApplication::sendEvent(Rows(), &withCtrl);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QContextMenuEvent plain(QContextMenuEvent::Mouse, at, Rows()->mapToGlobal(at), Qt::NoModifier);
    QApplication::sendEvent(Rows(), &plain);
    // The call has returned with the menu still open, so the list must show it without waiting for
    // a choice.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // Closed here so that the popup does not stay active into later tests.
    popup->close();
}

TEST(ObjectListBar, ToolbarButtonsCarryTheEditorCommands)
{
    platform::CommandRegistry commands;
    CObjectListBar bar(QStringLiteral("Layers"), commands, [] { return nullptr; });
    QList<uint> ids;
    for (QAction* action : bar.ToolBar().actions())
        ids.append(commands.commandOf(action));
    EXPECT_EQ(ids, (QList<uint>{ID_CANVAS_PROPERTIES, ID_OBJECT_PROPERTIES, 0, ID_TOGGLE_LOCK, ID_DELETE_OBJECT, 0,
                                ID_CLEAR_ANNOTATIONS}));
    EXPECT_EQ(bar.ToolBar().actions().first()->toolTip(), "Canvas Properties");
    EXPECT_EQ(bar.ToolBar().actions().first()->statusTip(), "Adjust canvas properties");
    // Buttons follow the registry: with no handler added for the command, its button is disabled.
    EXPECT_FALSE(bar.ToolBar().actions().first()->isEnabled()) << "nobody handles it yet";
    // The callback given to the bar returns null, and the list accordingly has no document.
    EXPECT_EQ(bar.List().GetDocument(), nullptr);
}
