/*
 * Sends mouse and wheel events to a grouper control and checks the reactions it writes down as
 * strings. RecordingGrouper gives fixed heights, margins and counts, so that every expected
 * position can be worked out by hand. The fixture shows two groups, with two rows and one, in a
 * control tall enough to need no scrolling; GrouperScrollTest puts ten rows into 250 pixels.
 * Events are delivered at once, so the recorded calls can be checked right after sending.
 */
#include "shell/mywork/CAbstractGrouperCtrl.h"

#include "annotation/DragDropWnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A group of two rows takes 25 + 2 * 100 + 3 = 228 pixels, so the first one runs from the top
// margin at 2 to 230.
constexpr int kHeader = 25;
constexpr int kRow = 100;
constexpr int kFooter = 3;

// Groups of 100-pixel rows under 25-pixel headers, margins 3, 2, 3, 3; every
// reaction is written down.
class RecordingGrouper final : public CAbstractGrouperCtrl {
public:
    explicit RecordingGrouper(std::vector<int> counts) : m_counts(std::move(counts))
    {
        m_bDragAllowed = true;
        m_bDragImageAllowed = true;
        // Hiding the bar keeps the full width for the rows even when they overflow; its value can
        // still be read and set.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    using CAbstractGrouperCtrl::CheckHoverLeave;

    std::vector<std::string> calls;

protected:
    void DrawItem(QImage&, const QRect&, int, int, bool) override {}
    void DrawBackground(QImage&, const QRect&) override {}
    void DrawGroupHeader(QImage&, const QRect&, int, bool) override {}
    void DrawGroupBackground(QImage&, const QRect&, int, bool) override {}
    int GetItemHeight(int, int) const override { return kRow; }
    int GetGroupFooterHeight(int) const override { return kFooter; }
    int GetGroupHeaderHeight(int) const override { return kHeader; }
    int GetGroupCount() const override { return int(m_counts.size()); }
    int GetItemCount(int group) const override { return m_counts[group]; }
    Margins GetMargins() const override { return {3, 2, 3, 3}; }
    void OnItemClick(int group, int item, int, int) override { Note("click", group, item); }
    void OnItemDoubleClick(int, int, int, int) override {}
    void OnContextMenu(int, int, int, int) override {}
    void OnBackgroundPressed(int, int) override {}
    QByteArray PaintKey(int, int) const override { return {}; }
    void OnReorder(int fromGroup, int fromItem, int toGroup, int toPosition) override
    {
        calls.push_back("reorder " + std::to_string(fromGroup) + "," + std::to_string(fromItem) + " to " +
                        std::to_string(toGroup) + "," + std::to_string(toPosition));
    }
    void OnDropOnWindow(QWidget* window, int group, int item) override
    {
        Note(window ? "drop on ours" : "drop elsewhere", group, item);
    }
    std::unique_ptr<CDragDropWnd> CreateDragImage(const QRect&) override { return nullptr; }
    // Answers from the control's own rectangle, so a drop's outcome doesn't depend on what other
    // windows are on the screen.
    QWidget* WindowAt(QPoint global) const override
    {
        return rect().contains(mapFromGlobal(global)) ? viewport() : nullptr;
    }

private:
    // A header is written with item -1, as in "click 0,-1".
    void Note(const char* what, int group, int item)
    {
        calls.push_back(std::string(what) + " " + std::to_string(group) + "," + std::to_string(item));
    }
    std::vector<int> m_counts;
};

class GrouperTest : public ::testing::Test {
protected:
    explicit GrouperTest(std::vector<int> counts = {2, 1}, int height = 1000) : grouper(std::move(counts))
    {
        grouper.resize(200, height);
        grouper.show();
    }

    // "button" is the one that changed and "buttons" those held afterwards: a move changes none,
    // and a release leaves none held. The position is relative to the viewport.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget* viewport = grouper.viewport();
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    void Press(QPoint at) { Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void MoveHeld(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void Hover(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void Release(QPoint at) { Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    // The loop stays one move short of a drag. The first move to the target then starts it, and
    // the second is handled with the drag already under way.
    void Drag(QPoint from, QPoint to)
    {
        Press(from);
        for (int move = 1; move < CAbstractGrouperCtrl::kDragMoves; ++move)
            MoveHeld(from + QPoint(move, 0));
        MoveHeld(to);
        MoveHeld(to);
        Release(to);
    }

    RecordingGrouper grouper;
};

// Content rows: group 0 header 2-27, items 27-127 and 127-227, footer
// 227-230; group 1 header 230-255, item 255-355, footer to 358.
TEST_F(GrouperTest, HitTestFindsHeadersRowsAndNothingInGapsAndMargins)
{
    struct Case {
        QPoint at;
        int group, item, rowTop, rowHeight;
    };
    // The misses lie above the top margin (y 1), beside the rows (x 2 and 198), in the footers (y
    // 228 and 356) and below all groups (y 600). x 197 still hits, although the returned row
    // rectangle covers only 3 to 196.
    const Case cases[] = {
        {{10, 1}, -1, -1, 0, 0},   {{2, 10}, -1, -1, 0, 0},     {{198, 10}, -1, -1, 0, 0},
        {{10, 10}, 0, -1, 2, 25},  {{197, 30}, 0, 0, 27, 100},  {{10, 226}, 0, 1, 127, 100},
        {{10, 228}, -1, -1, 0, 0}, {{10, 240}, 1, -1, 230, 25}, {{10, 300}, 1, 0, 255, 100},
        {{10, 356}, -1, -1, 0, 0}, {{10, 600}, -1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        const CAbstractGrouperCtrl::Hit hit = grouper.HitTest(c.at);
        SCOPED_TRACE(testing::Message() << "at " << c.at.x() << "," << c.at.y());
        EXPECT_EQ(hit.group, c.group);
        EXPECT_EQ(hit.item, c.item);
        EXPECT_EQ(hit.row, c.group < 0 ? QRect() : QRect(3, c.rowTop, 194, c.rowHeight));
    }
}

TEST_F(GrouperTest, DropPositionsFollowTheHalfOfTheRowAndAGroupsLastRowGivesItsCount)
{
    struct Case {
        int y;
        int position;
    };
    // Row 0 runs 27-127 (middle 77), row 1 127-227 (middle 177).
    const Case cases[] = {{50, 0}, {77, 0}, {78, 1}, {150, 1}, {200, 2}};
    // The middle itself belongs to the upper half: y 77 drops before row 0 and 78 behind it. y 150
    // is above the middle of row 1 and gives 1; y 200 is below it and gives 2, the group's count.
    for (const Case& c : cases) {
        grouper.calls.clear();
        SCOPED_TRACE(c.y);
        // This is inside the only row of group 1 (255-355), hence the source "1,0" in every
        // expected call.
        const QPoint from(20, 300);
        Press(from);
        for (int move = 1; move < CAbstractGrouperCtrl::kDragMoves; ++move)
            MoveHeld(from + QPoint(move, 0));
        MoveHeld({20, c.y});
        MoveHeld({20, c.y});
        EXPECT_TRUE(grouper.IsDragging());
        EXPECT_EQ(grouper.DropGroup(), 0);
        EXPECT_EQ(grouper.DropPosition(), c.position);
        Release({20, c.y});
        EXPECT_EQ(grouper.calls, std::vector<std::string>{"reorder 1,0 to 0," + std::to_string(c.position)});
        EXPECT_FALSE(grouper.IsDragging());
        // The release also resets the drop position, so nothing is left over for the next case.
        EXPECT_EQ(grouper.DropPosition(), -1);
    }
}

TEST_F(GrouperTest, ThreeHeldMovesAreStillAClickAndTheFourthDrags)
{
    Press({20, 40});
    // Ends one move before the drag threshold, so the release still counts as a click on the
    // pressed row.
    for (int move = 1; move < CAbstractGrouperCtrl::kDragMoves; ++move)
        MoveHeld({20 + move, 40});
    EXPECT_FALSE(grouper.IsDragging());
    Release({23, 40});
    EXPECT_EQ(grouper.calls, std::vector<std::string>{"click 0,0"});

    grouper.calls.clear();
    Press({20, 40});
    for (int move = 1; move <= CAbstractGrouperCtrl::kDragMoves; ++move)
        MoveHeld({20 + move, 40});
    EXPECT_TRUE(grouper.IsDragging());
    // x 500 is beyond the 200-pixel control, so WindowAt returns null. No move went there first:
    // the release position alone decides.
    Release({500, 40});
    EXPECT_EQ(grouper.calls, std::vector<std::string>{"drop elsewhere 0,0"});
}

TEST_F(GrouperTest, AfterADragAHeaderPressWithAMoveStillTogglesItsGroup)
{
    // A complete drag comes first, so that any state it left behind would disturb the header press
    // that follows.
    Drag({20, 40}, {20, 300});
    grouper.calls.clear();
    Press({20, 10});
    MoveHeld({21, 10});
    Release({21, 10});
    EXPECT_EQ(grouper.calls, std::vector<std::string>{"click 0,-1"});

    grouper.calls.clear();
    // The press is below the last group, so no row is held, and even one move more than the
    // threshold starts no drag.
    Press({20, 600});
    for (int move = 1; move <= CAbstractGrouperCtrl::kDragMoves + 1; ++move)
        MoveHeld({20, 600 - move});
    EXPECT_FALSE(grouper.IsDragging());
}

TEST_F(GrouperTest, AQuickDragCarriesThePressedRowNotTheOneTheHoverReached)
{
    // y 120 and 126 are in row 0 (27-127), while 140 to 180 are in row 1. The drag must carry row
    // 0, where the button went down. The drop at y 300 is above the middle (305) of group 1's row,
    // which gives position 0.
    Press({20, 120});
    MoveHeld({20, 126});
    MoveHeld({20, 140});
    MoveHeld({20, 160});
    MoveHeld({20, 180});
    EXPECT_TRUE(grouper.IsDragging());
    EXPECT_EQ(grouper.HotItem(), 0);
    MoveHeld({20, 300});
    Release({20, 300});
    EXPECT_EQ(grouper.calls, std::vector<std::string>{"reorder 0,0 to 1,0"});
}

TEST_F(GrouperTest, TheLeaveTimerClearsAHotItemButNotAHotHeader)
{
    // CheckHoverLeave takes a global position and is called directly here, so the test needn't
    // wait for a timer.
    const QPoint outside = grouper.mapToGlobal(QPoint(-50, -50));
    Hover({20, 40});
    ASSERT_EQ(grouper.HotItem(), 0);
    grouper.CheckHoverLeave(grouper.mapToGlobal(QPoint(20, 40)));
    EXPECT_EQ(grouper.HotItem(), 0);
    grouper.CheckHoverLeave(outside);
    EXPECT_EQ(grouper.HotGroup(), -1);
    EXPECT_EQ(grouper.HotItem(), -1);

    // y 240 is in the header of group 1 (230-255), which stays hot after the pointer has left,
    // unlike the row above.
    Hover({20, 240});
    grouper.CheckHoverLeave(outside);
    EXPECT_EQ(grouper.HotGroup(), 1);
    EXPECT_EQ(grouper.HotItem(), -1);
}

// Ten rows need over 1000 pixels, so 250 leave plenty to scroll.
class GrouperScrollTest : public GrouperTest {
protected:
    GrouperScrollTest() : GrouperTest({10}, 250) {}
};

TEST_F(GrouperScrollTest, AWheelMessageScrollsOneRowAndAPageIsWholeRows)
{
    QScrollBar* bar = grouper.verticalScrollBar();
    const QPointF at(20, 40);
    // -360 is three ordinary wheel steps of 120 in one event, yet the expected movement is a
    // single row: the size of the delta doesn't multiply it.
    QWheelEvent wheel(at, grouper.viewport()->mapToGlobal(at), {}, {0, -360}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grouper.viewport(), &wheel);
    EXPECT_EQ(bar->value(), kRow);

    bar->setValue(0);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // 250 pixels hold two whole rows of 100, so a page is 200 rather than the full height.
    EXPECT_EQ(bar->value(), 200);
}

}  // namespace
