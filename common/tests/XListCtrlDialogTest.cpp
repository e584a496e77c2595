#include "common/XListCtrlDialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A list of rows "row 0", "row 1", ... with item data 100 + row.
void fill(XListCtrlDialog& list, int rows)
{
    if (list.columnCount() == 0)
        list.InsertColumnAt(XListCtrlDialog::kFormatLeft, 80, -1, QStringLiteral("Name"), 0);
    for (int row = 0; row < rows; ++row) {
        list.insertRow(row);
        list.setItem(row, 0, new QTableWidgetItem(QStringLiteral("row %1").arg(row)));
        list.SetItemData(row, quintptr(100 + row));
    }
}

TEST(XListCtrlDialog, SelectedIndexIsTheFirstSelectedRowOrMinusOne)
{
    XListCtrlDialog list;
    EXPECT_EQ(list.GetSelectedIndex(), -1) << "empty list";
    fill(list, 5);
    EXPECT_EQ(list.GetSelectedIndex(), -1) << "no row selected";

    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.SelectItem(3);
    list.SelectItem(1);
    EXPECT_EQ(list.GetSelectedIndex(), 1);
    EXPECT_TRUE(list.selectionModel()->isRowSelected(3, {})) << "selecting a row keeps the others";
    EXPECT_EQ(list.GetLastSelectedRow(), 1);

    list.SelectItem(7);
    EXPECT_EQ(list.GetLastSelectedRow(), 1) << "a row that does not exist is not remembered";
}

TEST(XListCtrlDialog, SelectLastItemFocusesTheLastRowAndFailsOnAnEmptyList)
{
    XListCtrlDialog list;
    EXPECT_FALSE(list.SelectLastItem());
    EXPECT_EQ(list.GetLastSelectedRow(), -1);

    fill(list, 40);
    list.resize(200, 120);
    list.show();
    ASSERT_TRUE(list.SelectLastItem());
    EXPECT_EQ(list.GetSelectedIndex(), 39);
    EXPECT_EQ(list.currentRow(), 39);
    const QRect rowArea = list.visualRect(list.model()->index(39, 0));
    EXPECT_TRUE(list.viewport()->rect().contains(rowArea)) << "scrolled fully into view";
}

TEST(XListCtrlDialog, ColumnsGoInAtTheirIndexWithTheirAlignment)
{
    XListCtrlDialog list;
    list.InsertColumnAt(XListCtrlDialog::kFormatLeft, 60, -1, QStringLiteral("A"), 0);
    list.InsertColumnAt(XListCtrlDialog::kFormatRight, 70, -1, QStringLiteral("B"), 1);
    list.InsertColumnAt(XListCtrlDialog::kFormatCenter, 80, -1, QStringLiteral("C"), 0);

    const QStringList headings{list.horizontalHeaderItem(0)->text(), list.horizontalHeaderItem(1)->text(),
                               list.horizontalHeaderItem(2)->text()};
    EXPECT_EQ(headings, (QStringList{"C", "A", "B"}));
    EXPECT_EQ(list.ColumnAlignment(0), Qt::AlignHCenter);
    EXPECT_EQ(list.ColumnAlignment(1), Qt::AlignLeft);
    EXPECT_EQ(list.ColumnAlignment(2), Qt::AlignRight);
    EXPECT_EQ(list.columnWidth(2), 70);
}

TEST(XListCtrlDialog, ItemDataTravelsWithItsRowWhenSorted)
{
    XListCtrlDialog list;
    fill(list, 3);
    list.sortItems(0, Qt::DescendingOrder);
    EXPECT_EQ(list.item(0, 0)->text(), QStringLiteral("row 2"));
    EXPECT_EQ(list.GetItemData(0), quintptr(102));
    EXPECT_EQ(list.GetItemData(2), quintptr(100));
    EXPECT_EQ(list.GetItemData(9), quintptr(0)) << "no such row";
}

TEST(XListCtrlDialog, GridStyleActivatesOnOneClickAndUnderlinesTheRowUnderTheMouse)
{
    XListCtrlDialog list;
    fill(list, 3);
    list.SetGridStyle();
    list.resize(200, 150);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_TRUE(list.showGrid());
    EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);

    QSignalSpy activated(&list, &QAbstractItemView::activated);
    const QPoint onRow1 = list.visualRect(list.model()->index(1, 0)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onRow1);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).value<QModelIndex>().row(), 1);

    QMouseEvent move(QEvent::MouseMove, QPointF(onRow1), QPointF(list.viewport()->mapToGlobal(onRow1)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    EXPECT_EQ(list.GetHotRow(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list.viewport(), &leave);
    EXPECT_EQ(list.GetHotRow(), -1);
}

}  // namespace
