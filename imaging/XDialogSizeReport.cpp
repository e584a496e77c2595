/*
 * Measures how large an image's file would be in each listed format by encoding it on pool
 * threads, and lets the user pick one. measureAllFormats prepares all work on the dialog's thread,
 * then starts one job per format and, if needed, a colour count. Each finished job reports back
 * through a watcher to showSize or the count's handler, and both lower m_pending through
 * finishOne. At zero, chooseSmallest selects a row and enables Save and sorting. Closing cuts the
 * watchers off, and the destructor waits for jobs still running because they may read the image.
 */
#include "imaging/XDialogSizeReport.h"

#include "common/ImageFormats.h"
#include "common/SizeText.h"
#include "common/XListCtrlDialog.h"
#include "imaging/XImage.h"
#include "platform/core/StringTable.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

constexpr uint32_t IDS_FILE_TYPE_COLUMN = 3057;
constexpr uint32_t IDS_FILE_SIZE_COLUMN = 3059;
constexpr int kMostColoursForGif = 256;
constexpr int kNameColumnWidth = 90;
constexpr int kSizeColumnWidth = 110;

struct ReportedFormat {
    int type;
    const char* name;
};

// The rows are first listed in this order, and m_sizes and m_sizeCells share its index. An earlier
// entry also wins when two sizes tie.
constexpr ReportedFormat kReportedFormats[] = {
    {IFT_BMP, "BMP"}, {IFT_DIB, "DIB"}, {IFT_GIF, "GIF"}, {IFT_JPG, "JPG"}, {IFT_PCT, "PCT"},
    {IFT_PCX, "PCX"}, {IFT_PNG, "PNG"}, {IFT_PSD, "PSD"}, {IFT_RAS, "RAS"}, {IFT_TGA, "TGA"},
    {IFT_TIF, "TIF"}, {IFT_WMF, "WMF"}, {IFT_WPG, "WPG"},
};

// Orders the texts of a column as sizes are best read: a shorter text first
// (fewer digits), texts of one length alphabetically.
class SizeReportCell : public QTableWidgetItem {
public:
    explicit SizeReportCell(const QString& text) : QTableWidgetItem(text) {}

    // Comparing the length first puts "999" before "1000", which a plain text comparison would
    // reverse. The "-" of a format that failed has length 1 and so sorts among the shortest texts.
    bool operator<(const QTableWidgetItem& other) const override
    {
        const QString mine = text();
        const QString theirs = other.text();
        if (mine.size() != theirs.size())
            return mine.size() < theirs.size();
        return mine.compare(theirs, Qt::CaseInsensitive) < 0;
    }
};

}  // namespace

QString WriteFormatSample(XImage& image, int type, const QString& folder)
{
    // The type indexes the extension table below, so anything outside it has to be turned away
    // first.
    if (type < 0 || type >= IFT_COUNT)
        return {};
    // A name of its own, so nothing else in the folder is ever replaced, and
    // the type's own extension, so whoever opens it knows what it holds.
    QTemporaryFile file(folder + QStringLiteral("/temp-XXXXXX") + QLatin1String(kImageFileExtensions[size_t(type)]));
    // Without this the file would be deleted when the local object goes out of scope, just as its
    // path is handed to the caller.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    const QString path = file.fileName();
    // Opening created the file and settled its unique name; it is closed so that WriteFileAs can
    // write to that path itself.
    file.close();
    if (image.WriteFileAs(path, type) != 0) {
        // Automatic removal is off, so a failed write has to clear away the file that opening left
        // behind.
        QFile::remove(path);
        return {};
    }
    return path;
}

XDialogSizeReport::XDialogSizeReport(XImage* image, QWidget* parent)
    : QDialog(parent),
      m_pImage(image),
      m_list(new XListCtrlDialog),
      m_colorCount(new QLabel),
      m_warning(new QLabel(tr("GIF is not recommended because this image contains more than 256 colors. If you "
                              "save it in GIF format, dithering effect will be applied.")))
{
    setWindowTitle(tr("File Size Comparison"));
    m_list->setObjectName(QStringLiteral("sizes"));
    m_colorCount->setObjectName(QStringLiteral("colorCount"));
    m_warning->setObjectName(QStringLiteral("gifWarning"));
    m_warning->setWordWrap(true);
    // The warning's room is kept until the colours are counted, so that the
    // list does not shrink under the user when it appears.
    QSizePolicy warningPolicy = m_warning->sizePolicy();
    warningPolicy.setRetainSizeWhenHidden(true);
    m_warning->setSizePolicy(warningPolicy);

    m_list->SetGridStyle();
    m_list->InsertColumnAt(XListCtrlDialog::kFormatLeft, kNameColumnWidth, -1,
                           platform::LoadString(IDS_FILE_TYPE_COLUMN), 0);
    m_list->InsertColumnAt(XListCtrlDialog::kFormatRight, kSizeColumnWidth, -1,
                           platform::LoadString(IDS_FILE_SIZE_COLUMN), 1);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->horizontalHeader()->setSectionsClickable(true);

    auto* intro =
        new QLabel(tr("The list below compares all possible file sizes. Press the Save button to save the "
                      "image in a selected format."));
    intro->setWordWrap(true);
    auto* colours = new QHBoxLayout;
    colours->addWidget(new QLabel(tr("Total colors in this image:")));
    colours->addWidget(m_colorCount);
    colours->addStretch();
    auto* buttons = new QDialogButtonBox;
    m_save = buttons->addButton(tr("Save"), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("save"));
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(colours);
    layout->addWidget(m_list);
    layout->addWidget(m_warning);
    layout->addWidget(buttons);

    measureAllFormats();

    connect(m_list, &QTableWidget::itemSelectionChanged, this, [this] { onSelectionChanged(); });
    // A row becomes selectable once its size is known, so a double click can accept a format while
    // others are still being measured. Rows that are waiting or have failed ignore it.
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (!(m_list->item(row, 0)->flags() & Qt::ItemIsSelectable))
            return;
        m_nSmallest = row;
        accept();
    });
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { onHeaderClicked(column); });
}

// A job started with QtConcurrent::run cannot be cancelled, so closing early may block here until
// the running encodings end. Jobs that have finished cost no wait.
XDialogSizeReport::~XDialogSizeReport()
{
    for (QFutureWatcher<Measurement>* measurement : m_measurements)
        measurement->waitForFinished();
    if (m_colourCounting)
        m_colourCounting->waitForFinished();
}

bool XDialogSizeReport::SizesKnown() const
{
    return m_pending == 0;
}

void XDialogSizeReport::measureAllFormats()
{
    m_save->setEnabled(false);
    // Sorting would move rows whose sizes are still coming.
    m_list->horizontalHeader()->setSectionsClickable(false);
    m_warning->setVisible(false);

    // Everything that touches the image is done here, before any encoding
    // or count starts reading it on another thread.
    const bool countable = m_pImage->MakeDIB();
    std::vector<ImageEncoding> encodings;
    for (const ReportedFormat& format : kReportedFormats) {
        if (format.type == IFT_GIF)
            m_gifRow = m_list->rowCount();
        AddSizeRow(format.type, QString::fromLatin1(format.name), QStringLiteral("..."));
        const int row = m_list->rowCount() - 1;
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* item = m_list->item(row, column);
            item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
        }
        // The cell pointer survives sorting, and showSize gets the row from it rather than from
        // the index.
        m_sizeCells.push_back(m_list->item(row, 1));
        m_sizes.append(-1);
        encodings.push_back(m_pImage->PrepareEncoding(format.type));
    }
    // Set before any job starts, since every result lowers it. countColours adds one more for
    // itself, so the choice also waits for the colour count.
    m_pending = int(encodings.size());
    if (!countable)
        showColourCount(0);
    else if (m_pImage->m_nColorCount != 0)
        showColourCount(m_pImage->m_nColorCount);
    else
        countColours();

    for (int index = 0; index < int(encodings.size()); ++index) {
        auto* measurement = new QFutureWatcher<Measurement>(this);
        m_measurements.push_back(measurement);
        // Connected before setFuture so that a job which ends at once is not missed. The handler
        // runs on the dialog's thread, so it may change the table without locking.
        connect(measurement, &QFutureWatcher<Measurement>::finished, this,
                [this, index, measurement] { showSize(index, measurement->result()); });
        // Only the GIF row's bytes are kept for KeptFile; the other encoded files are dropped in
        // the job once their size is taken.
        const bool keep = index == m_gifRow;
        measurement->setFuture(QtConcurrent::run([encoding = std::move(encodings[size_t(index)]), keep] {
            EncodedImage file = encoding.run();
            if (file.errorId != 0)
                return Measurement{};
            // The size must be read before the bytes are moved out in the next statement.
            const qint64 size = file.bytes.size();
            return Measurement{size, keep ? std::move(file.bytes) : QByteArray()};
        }));
    }
}

void XDialogSizeReport::countColours()
{
    ++m_pending;
    m_colorCount->setText(QStringLiteral("..."));
    m_colourCounting = new QFutureWatcher<std::optional<int>>(this);
    // The job only counts, through a const image; the result is stored in the image here, on the
    // dialog's thread. finishOne comes last because chooseSmallest needs m_gifEligible, which
    // showColourCount sets.
    connect(m_colourCounting, &QFutureWatcher<std::optional<int>>::finished, this, [this] {
        m_pImage->KeepColorCount(m_colourCounting->result());
        showColourCount(m_pImage->m_nColorCount);
        finishOne();
    });
    m_colourCounting->setFuture(
        QtConcurrent::run([image = static_cast<const XImage*>(m_pImage)] { return image->CountDibColors(); }));
}

// An image with exactly 256 colours may still have GIF preselected; at 257 the warning appears.
// The space reserved for the warning is given up now, so the list can grow when none is needed.
void XDialogSizeReport::showColourCount(int colours)
{
    m_colorCount->setText(QString::number(colours));
    m_gifEligible = colours <= kMostColoursForGif;
    QSizePolicy warningPolicy = m_warning->sizePolicy();
    warningPolicy.setRetainSizeWhenHidden(false);
    m_warning->setSizePolicy(warningPolicy);
    m_warning->setVisible(!m_gifEligible);
}

void XDialogSizeReport::showSize(int index, const Measurement& measurement)
{
    QTableWidgetItem* cell = m_sizeCells[size_t(index)];
    const qint64 size = measurement.size;
    // The index is that of the first listing, which is still the row number, because sorting stays
    // off until every result is in.
    m_sizes[index] = size;
    cell->setText(size >= 0 ? FormatThousands(size) : QStringLiteral("-"));
    for (int column = 0; column < 2; ++column) {
        QTableWidgetItem* item = m_list->item(cell->row(), column);
        // A format that could not be written cannot be chosen either.
        item->setFlags(size >= 0 ? item->flags() | Qt::ItemIsSelectable : Qt::ItemIsEnabled);
    }
    if (!measurement.kept.isEmpty())
        m_keptFile = {int(m_list->GetItemData(cell->row())), measurement.kept};
    finishOne();
}

void XDialogSizeReport::finishOne()
{
    if (--m_pending == 0)
        chooseSmallest();
}

// Runs once, when the last result arrives. GIF is left out of the automatic choice if the image
// has too many colours, but its row stays selectable by hand. If no format could be written, the
// row is -1 and Save stays disabled.
void XDialogSizeReport::chooseSmallest()
{
    m_nSmallest = SmallestRow(m_sizes, m_gifEligible ? -1 : m_gifRow);
    m_list->SelectItem(m_nSmallest);
    m_list->setFocus();
    m_save->setEnabled(m_nSmallest >= 0);
    m_list->horizontalHeader()->setSectionsClickable(true);
}

// For sizes 500, -1, 300 and 300 the result is row 2; with row 2 excluded it is row 3. The strict
// comparison is what lets the earlier row win a tie.
int XDialogSizeReport::SmallestRow(const QList<qint64>& sizes, int excludedRow)
{
    int smallest = -1;
    for (int row = 0; row < int(sizes.size()); ++row) {
        if (row == excludedRow || sizes[row] < 0)
            continue;
        if (smallest < 0 || sizes[row] < sizes[smallest])
            smallest = row;
    }
    return smallest;
}

void XDialogSizeReport::AddSizeRow(int type, const QString& name, const QString& sizeText)
{
    const int row = m_list->rowCount();
    m_list->insertRow(row);
    m_list->setItem(row, 0, new SizeReportCell(name));
    m_list->setItem(row, 1, new SizeReportCell(sizeText));
    // After sorting, a row number no longer tells the format, so accept and showSize read the type
    // stored with the row.
    m_list->SetItemData(row, quintptr(type));
}

void XDialogSizeReport::onSelectionChanged()
{
    const QList<QTableWidgetItem*> selected = m_list->selectedItems();
    if (!selected.isEmpty()) {
        m_nSmallest = selected.first()->row();
        return;
    }
    // A click beside the rows keeps the row chosen before.
    m_list->SelectItem(m_nSmallest);
}

// The order starts as descending, so the first click sorts ascending. Every click flips it, even
// when it lands on the other column.
void XDialogSizeReport::onHeaderClicked(int column)
{
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_list->sortItems(column, m_sortOrder);
    m_list->horizontalHeader()->setSortIndicatorShown(true);
    m_list->horizontalHeader()->setSortIndicator(column, m_sortOrder);
    // The chosen row moved with its format.
    const QList<QTableWidgetItem*> selected = m_list->selectedItems();
    if (!selected.isEmpty())
        m_nSmallest = selected.first()->row();
}

// m_nSmallest is the chosen row, whether picked automatically or by the user. While it is -1 the
// dialog stays open and m_nChosenType keeps its -1.
void XDialogSizeReport::accept()
{
    if (m_nSmallest < 0)
        return;
    m_nChosenType = int(m_list->GetItemData(m_nSmallest));
    QDialog::accept();
}

// Both accept and reject end up here, so this one place covers every way of closing. With the
// watchers disconnected, m_pending no longer falls, and SizesKnown stays false if work was left.
void XDialogSizeReport::done(int result)
{
    // The choice is made: what is still being measured or counted is no
    // longer shown, nor does it move the choice.
    for (QFutureWatcher<Measurement>* measurement : m_measurements)
        measurement->disconnect(this);
    if (m_colourCounting)
        m_colourCounting->disconnect(this);
    QDialog::done(result);
}
