#pragma once

#include "imaging/ImageEncoding.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QList>

#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidgetItem;
class XListCtrlDialog;
class XImage;

// Encodes the image once in every format it can be saved in, lists the file
// sizes with the smallest preselected, and gives back the format the user
// picks (m_nChosenType after Save). The formats are encoded side by side on
// the thread pool, and the picture's colours are counted beside them; each
// row shows its size as soon as it is known, and the smallest is chosen once
// all are. Once the dialog is closed, results still coming change nothing
// in it.
class XDialogSizeReport : public QDialog {
public:
    explicit XDialogSizeReport(XImage* image, QWidget* parent = nullptr);
    // The image must outlive the encodings that read it.
    ~XDialogSizeReport() override;

    // Whether every row has its size and the colours are counted (and the
    // smallest is chosen).
    bool SizesKnown() const;
    // The GIF file its row was measured with, once made: saving the
    // unchanged picture as GIF writes it instead of quantising again.
    const PreparedFile& KeptFile() const { return m_keptFile; }

    // Appends a row: the name with the type kept beside it, and the size text.
    void AddSizeRow(int type, const QString& name, const QString& sizeText);
    // The row of the smallest size among the rows that may be chosen; an
    // earlier row wins a tie; -1 when no size is known. A size of -1 never
    // counts, nor does the row excluded (-1: none).
    static int SmallestRow(const QList<qint64>& sizes, int excludedRow);

    void accept() override;
    void done(int result) override;

    XImage* m_pImage;
    int32_t m_nSmallest = -1;
    int32_t m_nChosenType = -1;

private:
    // What one encoding leaves: the file's size, -1 when it could not be
    // made, and the bytes of the file that is kept.
    struct Measurement {
        qint64 size = -1;
        QByteArray kept;
    };

    void measureAllFormats();
    void countColours();
    void showColourCount(int colours);
    void showSize(int index, const Measurement& measurement);
    void finishOne();
    void chooseSmallest();
    void onSelectionChanged();
    void onHeaderClicked(int column);

    XListCtrlDialog* m_list;
    QPushButton* m_save = nullptr;
    // In the order of the rows as they were first listed.
    std::vector<QTableWidgetItem*> m_sizeCells;
    QList<qint64> m_sizes;
    std::vector<QFutureWatcher<Measurement>*> m_measurements;
    QFutureWatcher<std::optional<int>>* m_colourCounting = nullptr;
    PreparedFile m_keptFile;
    int m_pending = 0;
    int m_gifRow = -1;
    bool m_gifEligible = false;
    QLabel* m_colorCount;
    QLabel* m_warning;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
};

// Writes the image as type into a new file in folder whose name ends in the
// type's own extension; the file's path, or empty when nothing was written.
// The caller removes the file.
QString WriteFormatSample(XImage& image, int type, const QString& folder);
