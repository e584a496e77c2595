/*
 * Implements a table list whose rows can be chosen, carry a number and be underlined under the
 * mouse. Mouse moves and the viewport's Leave event both end in SetHotRow, which stores the row
 * and asks for a repaint; the delegate reads that state back while cells are drawn. Column
 * alignments sit in a list parallel to the columns, filled by InsertColumnAt and read by the
 * delegate. Columns must exist before item data can be stored, because the data sits on the cell
 * in column 0.
 */
#include "common/XListCtrlDialog.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Cells take their column's alignment, and the hot row's texts are underlined.
class ListCellDelegate : public QStyledItemDelegate {
public:
    explicit ListCellDelegate(XListCtrlDialog& list) : QStyledItemDelegate(&list), m_list(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Set after the base call, which fills the option from the model and would overwrite an
        // alignment set earlier.
        option->displayAlignment = m_list.ColumnAlignment(index.column()) | Qt::AlignVCenter;
        if (m_list.IsHotUnderlined() && index.row() == m_list.GetHotRow())
            option->font.setUnderline(true);
    }

private:
    XListCtrlDialog& m_list;
};

Qt::Alignment AlignmentOfFormat(int format)
{
    switch (format) {
    case XListCtrlDialog::kFormatRight:
        return Qt::AlignRight;
    case XListCtrlDialog::kFormatCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

}  // namespace

XListCtrlDialog::XListCtrlDialog(QWidget* parent) : QTableWidget(parent)
{
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    // The list is the delegate's parent and so deletes it; setItemDelegate takes no ownership.
    setItemDelegate(new ListCellDelegate(*this));
}

void XListCtrlDialog::SetGridStyle()
{
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    m_hotUnderline = true;
    setMouseTracking(true);
    // Styles that activate on a double click are overruled; the others
    // activate on the click already.
    if (!style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, this))
        connect(this, &QAbstractItemView::clicked, this, &QAbstractItemView::activated, Qt::UniqueConnection);
}

void XListCtrlDialog::InsertColumnAt(int format, int width, int image, const QString& heading, int column)
{
    // An index past the end appends: with 2 columns, 9 becomes 2, and -1 becomes 0. The alignment
    // list uses the same clamped index, which keeps it in step with the columns.
    column = std::clamp(column, 0, columnCount());
    insertColumn(column);
    const Qt::Alignment alignment = AlignmentOfFormat(format);
    m_columnAlignments.insert(column, alignment);
    auto* header = new QTableWidgetItem(heading);
    header->setTextAlignment(alignment | Qt::AlignVCenter);
    if (image >= 0 && image < m_headerImages.size())
        header->setIcon(m_headerImages[image]);
    setHorizontalHeaderItem(column, header);
    setColumnWidth(column, width);
}

Qt::Alignment XListCtrlDialog::ColumnAlignment(int column) const
{
    return column >= 0 && column < m_columnAlignments.size() ? m_columnAlignments[column] : Qt::AlignLeft;
}

int XListCtrlDialog::GetSelectedIndex() const
{
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        // Selected indexes come in no guaranteed order, so the smallest row is sought: 4, 2, 7
        // give 2.
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

void XListCtrlDialog::SelectItem(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    scrollTo(index, QAbstractItemView::EnsureVisible);
    m_lastSelected = row;
}

void XListCtrlDialog::SelectAndFocusItem(int row)
{
    SelectItem(row);
    // SelectItem does not report a refused row, so the range is checked again. NoUpdate moves the
    // current index without touching the selection just made.
    if (row >= 0 && row < rowCount())
        selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
}

bool XListCtrlDialog::SelectLastItem()
{
    if (rowCount() == 0)
        return false;
    SelectAndFocusItem(rowCount() - 1);
    return true;
}

quintptr XListCtrlDialog::GetItemData(int row) const
{
    // A row out of range or without a first cell gives 0, the same as a stored 0.
    const QTableWidgetItem* cell = item(row, 0);
    return cell ? cell->data(Qt::UserRole).value<quintptr>() : 0;
}

void XListCtrlDialog::SetItemData(int row, quintptr data)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    QTableWidgetItem* cell = item(row, 0);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, 0, cell);
    }
    cell->setData(Qt::UserRole, QVariant::fromValue(data));
}

void XListCtrlDialog::mouseMoveEvent(QMouseEvent* event)
{
    QTableWidget::mouseMoveEvent(event);
    if (m_hotUnderline)
        SetHotRow(indexAt(event->position().toPoint()).row());
}

bool XListCtrlDialog::viewportEvent(QEvent* event)
{
    // No mouse move follows once the mouse has left, so the hot row is cleared here.
    if (event->type() == QEvent::Leave)
        SetHotRow(-1);
    return QTableWidget::viewportEvent(event);
}

void XListCtrlDialog::SetHotRow(int row)
{
    if (row == m_hotRow)
        return;
    m_hotRow = row;
    viewport()->update();
}
