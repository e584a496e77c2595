#pragma once

#include <QDialog>
#include <QList>

#include <cstdint>

class QLabel;
class XListCtrlDialog;
class XImage;

// Writes the image once in every format it can be saved in, lists the file
// sizes with the smallest preselected, and gives back the format the user
// picks (m_nChosenType after Save).
class XDialogSizeReport : public QDialog {
public:
    explicit XDialogSizeReport(XImage* image, QWidget* parent = nullptr);

    // The length of the image written as type; -1 when it cannot be written.
    qint64 MeasureFormatSize(int type);
    // Appends a row: the name with the type kept beside it, and the size text.
    void AddSizeRow(int type, const QString& name, const QString& sizeText);
    // The row of the smallest size among the rows that may be chosen; an
    // earlier row wins a tie; -1 when no size is known. A size of -1 never
    // counts, nor does the row excluded (-1: none).
    static int SmallestRow(const QList<qint64>& sizes, int excludedRow);

    void accept() override;

    XImage* m_pImage;
    int32_t m_nSmallest = -1;
    int32_t m_nChosenType = -1;

private:
    void measureAllFormats();
    void onSelectionChanged();
    void onHeaderClicked(int column);

    XListCtrlDialog* m_list;
    QLabel* m_colorCount;
    QLabel* m_warning;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
};

// Writes the image as type into a new file in folder whose name ends in the
// type's own extension; the file's path, or empty when nothing was written.
// The caller removes the file.
QString WriteFormatSample(XImage& image, int type, const QString& folder);
