#pragma once

#include <QIcon>
#include <QList>
#include <QTableWidget>

// The report list of the program's dialogs: rows of cells under column
// headings, with the operations the dialogs share for choosing rows. Each row
// carries a number of the dialog's own (its item data) on its first cell.
class XListCtrlDialog : public QTableWidget {
public:
    // Column formats: how a column's heading and cells are aligned.
    enum ColumnFormat { kFormatLeft = 0, kFormatRight = 1, kFormatCenter = 2 };

    explicit XListCtrlDialog(QWidget* parent = nullptr);

    // Grid lines, whole rows selected, a row activated by a single click and
    // the row under the mouse underlined; nothing else.
    void SetGridStyle();
    // The images that column headings name by index.
    void SetHeaderImages(const QList<QIcon>& images) { m_headerImages = images; }
    // A new column at the index; image -1 shows none.
    void InsertColumnAt(int format, int width, int image, const QString& heading, int column);

    // The first selected row; -1 when none is.
    int GetSelectedIndex() const;
    // Selects the row (others keep their state), scrolls it fully into view
    // and remembers it.
    void SelectItem(int row);
    // As SelectItem, and the row becomes the current one.
    void SelectAndFocusItem(int row);
    // Selects and focuses the last row; false for an empty list.
    bool SelectLastItem();
    // The row last selected through this list's own operations (-1: none).
    int GetLastSelectedRow() const { return m_lastSelected; }

    quintptr GetItemData(int row) const;
    void SetItemData(int row, quintptr data);

    // The row the mouse is over while rows are underlined; -1 otherwise.
    int GetHotRow() const { return m_hotRow; }
    bool IsHotUnderlined() const { return m_hotUnderline; }
    Qt::Alignment ColumnAlignment(int column) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void SetHotRow(int row);

    QList<QIcon> m_headerImages;
    QList<Qt::Alignment> m_columnAlignments;
    int m_lastSelected = -1;
    int m_hotRow = -1;
    bool m_hotUnderline = false;
};
