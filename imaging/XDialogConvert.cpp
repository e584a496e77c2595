/*
 * Converts a batch of picture files into another format and folder, with a folder tree and a file
 * list for each side. Choosing a folder or format refills that side's list; Convert reaches
 * accept, which runs convertSelected. That loop hands one name at a time to convertFile and then
 * pumps messages, so the dialog stays usable and Stop or Exit can set m_bStop between files, while
 * m_bConverting keeps a second batch from starting. The trees are read a few levels at a time
 * through the work stack m_levels, which readLevels empties before it returns.
 */
#include "imaging/XDialogConvert.h"

#include "common/ImageFormats.h"
#include "common/Messages.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <iterator>

namespace {

constexpr uint32_t IDS_NO_FILES_SELECTED = 3504;
constexpr uint32_t IDS_CANT_READ = 3505;
constexpr uint32_t IDS_CANT_CONVERT = 3506;
// Text of format type 0; the other types follow in order, so type 3 has id 43024.
constexpr uint32_t IDS_FIRST_INPUT_FORMAT = 43021;
constexpr uint32_t IDS_LISTED_SELECTED = 43077;
constexpr uint32_t IDS_DETAILS_SHOW = 43078;
constexpr uint32_t IDS_DETAILS_HIDE = 43079;
constexpr uint32_t IDS_FROM_COLUMN = 43080;
constexpr uint32_t IDS_TO_COLUMN = 43081;
constexpr uint32_t IDS_STATUS_COLUMN = 43082;
constexpr uint32_t IDS_SKIPPED = 43083;
constexpr uint32_t IDS_OUTPUT_IS_INPUT = 43084;
constexpr uint32_t IDS_COMPLETED = 43085;
constexpr uint32_t IDS_FAILED = 43086;
constexpr uint32_t IDS_FILES_IN_FORMAT = 43087;

// Tree items keep their full path under this role, since below the roots the visible text is just
// the folder's own name.
constexpr int kPathRole = Qt::UserRole;
constexpr int kFileColumnWidth = 160;
constexpr int kPathColumnWidth = 298;
constexpr int kStatusColumnWidth = 106;
// The home folder opens with its subfolders' subfolders read, so they show
// whether they can be opened; other roots read one level.
constexpr int kLevelsOnExpand = 2;

// The output formats in combo order; the text is the input format's text of
// the same type.
constexpr int kOutputTypes[] = {
    IFT_BMP, IFT_DIB, IFT_GIF, IFT_JPG, IFT_PCT, IFT_PCX, IFT_PNG,
    IFT_PSD, IFT_RAS, IFT_RLE, IFT_TGA, IFT_TIF, IFT_WMF, IFT_WPG,
};

const QString kConversionError = QStringLiteral("Conversion Error.");

QString formatName(int type)
{
    return platform::LoadString(IDS_FIRST_INPUT_FORMAT + uint32_t(type));
}

// The root folder already ends in a slash: "/" and "home" give "/home", not "//home". Paths are
// compared as text elsewhere, so one folder must not get two spellings.
QString joinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The name with everything after its last "." replaced; a name without one
// gets the extension appended.
QString withExtension(const QString& name, const QString& extension)
{
    // Keeping dot + 1 characters keeps the dot itself: "a.b.tif" with "png" gives "a.b.png", and
    // "scan" gives "scan.png".
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot < 0 ? name + u'.' : name.left(dot + 1)) + extension;
}

// The text with its "%d" markers replaced by the numbers in turn.
QString fillCounts(QString text, std::initializer_list<qsizetype> numbers)
{
    for (const qsizetype number : numbers) {
        // Searching from the start finds the next marker, because the ones already filled are
        // digits now. Numbers left over when the markers run out are dropped.
        const qsizetype at = text.indexOf(QStringLiteral("%d"));
        if (at < 0)
            break;
        text.replace(at, 2, QString::number(number));
    }
    return text;
}

QString fillPath(uint32_t id, const QString& path, const QString& reason)
{
    return platform::LoadString(id).replace(QStringLiteral("%1"), path).replace(QStringLiteral("%2"), reason);
}

// The range test comes first, so the choice of all formats also leaves out names without a known
// type and types from IFT_QVD up.
bool acceptsInput(int inputType, const QString& name)
{
    const int type = GetFormatIndexFromExtension(name);
    if (type < 0 || type >= IFT_QVD)
        return false;
    return inputType == XDialogConvert::kAllSupportedFormats || type == inputType;
}

// The same file under either name, through links of either kind.
bool sameFile(const QString& first, const QString& second)
{
    // The error_code overload reports failure instead of throwing; a path that cannot be examined
    // counts as a different file.
    std::error_code error;
    return std::filesystem::equivalent(first.toStdString(), second.toStdString(), error) && !error;
}

// The file names in the folder that the test accepts, in name order.
template <class Accepts>
QStringList listFiles(const QString& folder, Accepts accepts)
{
    QStringList names;
    // QDir takes an empty path as the working directory, whose files would otherwise be listed.
    if (folder.isEmpty())
        return names;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (accepts(name))
            names.append(name);
    }
    return names;
}

QListWidget* fileList(const QString& name, QAbstractItemView::SelectionMode mode)
{
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setSelectionMode(mode);
    list->setMinimumWidth(kFileColumnWidth);
    return list;
}

QTreeWidget* folderTree(const QString& name)
{
    auto* tree = new QTreeWidget;
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setSortingEnabled(false);
    return tree;
}

// The item for the folder path at or below the item; null when there is none.
QTreeWidgetItem* findFolderItem(QTreeWidgetItem* top, const QString& path)
{
    // Searches depth first with its own stack, comparing the stored full path, because folders in
    // different branches can share a name.
    std::vector<QTreeWidgetItem*> pending{top};
    while (!pending.empty()) {
        QTreeWidgetItem* item = pending.back();
        pending.pop_back();
        if (item->data(0, kPathRole).toString() == path)
            return item;
        for (int i = 0; i < item->childCount(); ++i)
            pending.push_back(item->child(i));
    }
    return nullptr;
}

}  // namespace

// The order at the end matters: the trees are filled and the first folders chosen before the
// signals are connected, so the set-up does not run the handlers. Each Side holds a pointer to
// this dialog's folder string, through which onFolderSelected stores the choice.
XDialogConvert::XDialogConvert(QWidget* parent)
    : QDialog(parent),
      m_input{folderTree(QStringLiteral("inputTree")),
              fileList(QStringLiteral("inputFiles"), QAbstractItemView::ExtendedSelection), &m_strInputFolder},
      m_output{folderTree(QStringLiteral("outputTree")),
               fileList(QStringLiteral("outputFiles"), QAbstractItemView::NoSelection), &m_strOutputFolder},
      m_inputFormats(new QComboBox),
      m_outputFormats(new QComboBox),
      m_inputCounts(new QLabel),
      m_outputCount(new QLabel),
      m_results(new QTreeWidget),
      m_convert(new QPushButton(tr("&Convert"))),
      m_stop(new QPushButton(tr("&Stop"))),
      m_details(new QPushButton)
{
    setWindowTitle(tr("Batch Conversion"));
    m_inputFormats->setObjectName(QStringLiteral("inputFormat"));
    m_outputFormats->setObjectName(QStringLiteral("outputFormat"));
    m_inputCounts->setObjectName(QStringLiteral("inputCounts"));
    m_outputCount->setObjectName(QStringLiteral("outputCount"));
    m_results->setObjectName(QStringLiteral("results"));
    m_convert->setObjectName(QStringLiteral("convert"));
    m_stop->setObjectName(QStringLiteral("stop"));
    m_details->setObjectName(QStringLiteral("details"));

    // Adding the types in order makes the combo index equal to the type, so m_nInputType serves as
    // both. The output combo follows kOutputTypes instead, and m_nOutputType is an index into that
    // array.
    for (int type = 0; type <= kAllSupportedFormats; ++type)
        m_inputFormats->addItem(formatName(type));
    for (const int type : kOutputTypes)
        m_outputFormats->addItem(formatName(type));
    m_inputFormats->setCurrentIndex(m_nInputType);
    m_outputFormats->setCurrentIndex(m_nOutputType);

    m_results->setColumnCount(3);
    m_results->setHeaderLabels({platform::LoadString(IDS_FROM_COLUMN), platform::LoadString(IDS_TO_COLUMN),
                                platform::LoadString(IDS_STATUS_COLUMN)});
    m_results->setRootIsDecorated(false);
    m_results->setColumnWidth(0, kPathColumnWidth);
    m_results->setColumnWidth(1, kPathColumnWidth);
    m_results->setColumnWidth(2, kStatusColumnWidth);

    auto* selectAll = new QPushButton(tr("Select &All"));
    selectAll->setObjectName(QStringLiteral("selectAll"));
    auto* exit = new QPushButton(tr("E&xit"));
    exit->setObjectName(QStringLiteral("exit"));
    m_convert->setDefault(true);

    auto* sides = new QGridLayout;
    sides->addWidget(new QLabel(tr("Input Directory:")), 0, 0);
    sides->addWidget(m_input.tree, 1, 0);
    sides->addWidget(new QLabel(tr("Input Files:")), 2, 0);
    sides->addWidget(m_inputFormats, 3, 0);
    sides->addWidget(m_input.files, 4, 0);
    auto* inputFoot = new QHBoxLayout;
    inputFoot->addWidget(selectAll);
    inputFoot->addWidget(m_inputCounts, 1);
    sides->addLayout(inputFoot, 5, 0);
    sides->addWidget(new QLabel(tr("Output Directory:")), 0, 1);
    sides->addWidget(m_output.tree, 1, 1);
    sides->addWidget(new QLabel(tr("Output Files:")), 2, 1);
    sides->addWidget(m_outputFormats, 3, 1);
    sides->addWidget(m_output.files, 4, 1);
    sides->addWidget(m_outputCount, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_details);
    buttons->addStretch();
    buttons->addWidget(m_convert);
    buttons->addWidget(m_stop);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides);
    layout->addLayout(buttons);
    layout->addWidget(m_results);

    fillTree(m_input.tree);
    fillTree(m_output.tree);
    // No signal has reported the home folder that fillTree selected, so these calls store it and
    // fill the lists.
    onFolderSelected(m_input, m_input.tree->currentItem());
    onFolderSelected(m_output, m_output.tree->currentItem());

    // The lambdas copy the pointer, not the Side; it points to a member and stays valid as long as
    // the dialog lives.
    for (const Side* side : {&m_input, &m_output}) {
        connect(side->tree, &QTreeWidget::itemExpanded, this,
                [this, side](QTreeWidgetItem* item) { onItemExpanded(*side, item); });
        connect(side->tree, &QTreeWidget::currentItemChanged, this,
                [this, side](QTreeWidgetItem* item) { onFolderSelected(*side, item); });
    }
    connect(m_inputFormats, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0 || index == m_nInputType)
            return;
        m_nInputType = index;
        fillInputList();
    });
    connect(m_outputFormats, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0 || index == m_nOutputType)
            return;
        m_nOutputType = index;
        fillOutputList();
    });
    connect(m_input.files, &QListWidget::itemSelectionChanged, this, [this] { updateInputCounts(); });
    connect(selectAll, &QPushButton::clicked, this, [this] {
        m_input.files->selectAll();
        m_input.files->setFocus();
    });
    connect(m_details, &QPushButton::clicked, this, [this] {
        // The height is noted only while the details are visible, so showing them again brings
        // back the size the user gave the dialog, not the short one.
        if (m_bDetails)
            m_nFullHeight = height();
        m_bDetails = m_bDetails ? 0 : 1;
        applyDetails();
    });
    connect(m_convert, &QPushButton::clicked, this, &XDialogConvert::accept);
    // Takes effect once the current file is done, when convertSelected tests the flag after
    // pumping messages.
    connect(m_stop, &QPushButton::clicked, this, [this] {
        m_bStop = 1;
        m_stop->setEnabled(false);
    });
    connect(exit, &QPushButton::clicked, this, &XDialogConvert::reject);

    m_stop->setEnabled(false);
    // Must be set before applyDetails, which resizes the dialog to it when the details are shown.
    m_nFullHeight = sizeHint().height();
    applyDetails();
}

// Adds the roots in a fixed order: "/", the home folder, then the other mounted volumes sorted by
// path. Leaves the home folder expanded and selected.
void XDialogConvert::fillTree(QTreeWidget* tree)
{
    const QString home = QDir::homePath();
    QStringList volumes;
    QStringList opticalVolumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // "/" and the home folder get their own items below, so they are left out here to avoid
        // showing them twice.
        if (!volume.isValid() || !volume.isReady() || volume.isRoot() || root == home || !QFileInfo(root).isDir())
            continue;
        volumes.append(root);
        const QByteArray type = volume.fileSystemType();
        // The file system type decides the icon: these two are used on optical discs.
        if (type == "iso9660" || type == "udf")
            opticalVolumes.append(root);
    }
    volumes.sort();
    volumes.removeDuplicates();

    QStyle* look = style();
    // Queues the new item in m_levels but reads nothing yet; the readLevels call below fills all
    // the roots.
    auto addRoot = [&](const QString& path, QStyle::StandardPixmap icon, int levels) {
        auto* item = new QTreeWidgetItem(tree, {path});
        item->setData(0, kPathRole, path);
        item->setIcon(0, look->standardIcon(icon));
        m_levels.push_back({item, path, levels});
        return item;
    };
    addRoot(QStringLiteral("/"), QStyle::SP_DriveHDIcon, 1);
    QTreeWidgetItem* homeItem = addRoot(home, QStyle::SP_DirHomeIcon, kLevelsOnExpand);
    for (const QString& volume : volumes)
        addRoot(volume, opticalVolumes.contains(volume) ? QStyle::SP_DriveCDIcon : QStyle::SP_DriveHDIcon, 1);
    readLevels();
    homeItem->setExpanded(true);
    tree->setCurrentItem(homeItem);
}

// Adds the subfolders for every entry waiting in m_levels. With levels at 1 an item gets its
// children; with 2 each child is queued again with 1 and gets its own. The falling count also ends
// the walk where a link leads back to a folder above.
void XDialogConvert::readLevels()
{
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    // An explicit stack rather than recursion: a deep tree costs memory, not
    // the call stack.
    while (!m_levels.empty()) {
        const XTreeLevel level = m_levels.back();
        m_levels.pop_back();
        // One item's children are appended in a single pass, so siblings stay in name order
        // although the stack takes the branches last first.
        const QStringList names =
            QDir(level.path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QString& name : names) {
            const QString path = joinPath(level.path, name);
            auto* child = new QTreeWidgetItem(level.item, {name});
            child->setData(0, kPathRole, path);
            child->setIcon(0, folderIcon);
            if (level.levels > 1)
                m_levels.push_back({child, path, level.levels - 1});
        }
    }
}

// Rebuilds everything below the item, two levels deep, so that the new children show whether they
// can be opened in turn. The side's current item may be among those deleted, so that is found out
// first.
void XDialogConvert::onItemExpanded(const Side& side, QTreeWidgetItem* item)
{
    QTreeWidgetItem* current = side.tree->currentItem();
    bool currentGoes = false;
    // Walks up from the current item's parent: expanding the current item itself does not count,
    // as that item survives.
    for (QTreeWidgetItem* above = current ? current->parent() : nullptr; above; above = above->parent())
        currentGoes = currentGoes || above == item;
    // Read again, so folders made since show up; the folder the side is on
    // stays selected when it still exists.
    {
        // Deleting items and setting the current one would otherwise emit currentItemChanged and
        // run onFolderSelected on a half-built tree.
        const QSignalBlocker blocker(side.tree);
        // takeChildren hands over ownership, so the items must be deleted here. From this point
        // the pointer in current may dangle and must not be used.
        const QList<QTreeWidgetItem*> children = item->takeChildren();
        qDeleteAll(children);
        m_levels.push_back({item, item->data(0, kPathRole).toString(), kLevelsOnExpand});
        readLevels();
        if (currentGoes) {
            // The old items are gone, so the folder is looked up by path; if it is not found, the
            // expanded item becomes current.
            QTreeWidgetItem* found = findFolderItem(item, *side.folder);
            side.tree->setCurrentItem(found ? found : item);
        }
    }
    // Makes up for the blocked signal. If the same folder was found again, onFolderSelected sees
    // an equal path and leaves the list and its selection alone.
    if (currentGoes)
        onFolderSelected(side, side.tree->currentItem());
}

void XDialogConvert::onFolderSelected(const Side& side, QTreeWidgetItem* item)
{
    // The tree reports a null item when it has no current one; the side then keeps its folder.
    if (!item)
        return;
    const QString path = item->data(0, kPathRole).toString();
    if (path == *side.folder)
        return;
    *side.folder = path;
    // Sides are told apart by address, so callers must pass m_input or m_output itself, not a
    // copy. The folder is stored before this, because the fill functions read it.
    if (&side == &m_input)
        fillInputList();
    else
        fillOutputList();
}

void XDialogConvert::fillInputList()
{
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    m_input.files->clear();
    const int type = m_nInputType;
    for (const QString& name : listFiles(m_strInputFolder, [type](const QString& n) { return acceptsInput(type, n); }))
        new QListWidgetItem(fileIcon, name, m_input.files);
    // Adding items emits no selection change, so the count of listed files has to be refreshed
    // here.
    updateInputCounts();
}

void XDialogConvert::fillOutputList()
{
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    m_output.files->clear();
    // The combo index must go through kOutputTypes to become a format type before it is compared.
    const int type = kOutputTypes[m_nOutputType];
    for (const QString& name :
         listFiles(m_strOutputFolder, [type](const QString& n) { return GetFormatIndexFromExtension(n) == type; }))
        new QListWidgetItem(fileIcon, name, m_output.files);
    updateOutputCount();
}

void XDialogConvert::updateInputCounts()
{
    const qsizetype selected = m_input.files->selectedItems().size();
    m_inputCounts->setText(fillCounts(platform::LoadString(IDS_LISTED_SELECTED), {m_input.files->count(), selected}));
    // The selection can change during a batch; the second test keeps that from enabling Convert
    // again.
    m_convert->setEnabled(selected > 0 && !m_bConverting);
}

void XDialogConvert::updateOutputCount()
{
    m_outputCount->setText(fillCounts(platform::LoadString(IDS_FILES_IN_FORMAT), {m_output.files->count()}));
}

// Shows or hides the results and fits the height to match, keeping the width.
void XDialogConvert::applyDetails()
{
    m_results->setVisible(m_bDetails != 0);
    m_details->setText(platform::LoadString(m_bDetails ? IDS_DETAILS_HIDE : IDS_DETAILS_SHOW));
    // Without this the layout could still answer with the size from before the results were shown
    // or hidden, and the hints read below would be out of date.
    layout()->activate();
    if (!m_bDetails)
        m_nShortHeight = minimumSizeHint().height();
    // The layout's minimum wins over a remembered height that is too small for the present
    // contents.
    resize(width(), std::max(m_bDetails ? m_nFullHeight : m_nShortHeight, minimumSizeHint().height()));
}

// Starts a batch instead of closing the dialog. The flag matters because messages are pumped
// inside the batch, so this can be called again while one is running.
void XDialogConvert::accept()
{
    if (!m_bConverting)
        convertSelected();
}

// The batch loop may still be running further up the call stack; the flag ends it after the
// current file. With no batch running it has no effect, as convertSelected clears it at the start.
void XDialogConvert::reject()
{
    m_bStop = 1;
    QDialog::reject();
}

void XDialogConvert::convertSelected()
{
    QList<QListWidgetItem*> selected = m_input.files->selectedItems();
    if (selected.isEmpty()) {
        platform::messageBox(IDS_NO_FILES_SELECTED, platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        return;
    }
    // selectedItems promises no order; sorting by row converts the files in the order the list
    // shows them.
    std::sort(selected.begin(), selected.end(),
              [this](QListWidgetItem* a, QListWidgetItem* b) { return m_input.files->row(a) < m_input.files->row(b); });
    // The lists and trees stay live during the batch: it works on what was
    // chosen when it started.
    QStringList names;
    for (const QListWidgetItem* item : selected)
        names.append(item->text());
    const QString inputFolder = m_strInputFolder;
    const QString outputFolder = m_strOutputFolder;
    const int outputIndex = m_nOutputType;

    m_bConverting = true;
    m_bStop = 0;
    m_convert->setEnabled(false);
    m_stop->setEnabled(true);
    m_results->clear();
    for (const QString& name : names) {
        convertFile(inputFolder, name, outputFolder, outputIndex);
        // A file that failed counts as done too: "&Stop" works whatever the
        // outcome.
        PumpMessages();
        if (m_bStop)
            break;
    }
    // Has to be cleared before updateInputCounts, which leaves Convert disabled while it is set.
    m_bConverting = false;
    m_stop->setEnabled(false);
    updateInputCounts();
}

// Converts one file and adds one result row whichever way it ends. The checks on an existing
// target come before loading, so a skipped file is not read at all.
void XDialogConvert::convertFile(const QString& inputFolder, const QString& name, const QString& outputFolder,
                                 int outputIndex)
{
    const int outputType = kOutputTypes[outputIndex];
    // Skips the first character of the table's entry, because withExtension supplies the dot.
    const QString extension = QString::fromLatin1(kImageFileExtensions[size_t(outputType)] + 1);
    const QString inputPath = joinPath(inputFolder, name);
    const QString outputName = withExtension(name, extension);
    const QString outputPath = joinPath(outputFolder, outputName);
    const QString failed = platform::LoadString(IDS_FAILED);

    if (QFileInfo(outputPath).exists()) {
        // The source is never written over, whatever the user answers.
        if (sameFile(inputPath, outputPath)) {
            // On failure the first column carries the whole message instead of the source path.
            addResult(fillPath(IDS_CANT_CONVERT, outputPath, platform::LoadString(IDS_OUTPUT_IS_INPUT)), outputPath,
                      failed);
            return;
        }
        // Any answer but yes skips this file alone; the batch goes on with the next.
        if (ConfirmReplaceFile(outputPath) != platform::IDYES) {
            addResult(inputPath, outputPath, platform::LoadString(IDS_SKIPPED));
            return;
        }
    }
    XImage image;
    if (!image.LoadFile(inputPath, 0, false)) {
        addResult(fillPath(IDS_CANT_READ, inputPath, kConversionError), outputPath, failed);
        return;
    }
    // WriteFileAs reports success as 0, unlike LoadFile, which returns true.
    if (image.WriteFileAs(outputPath, outputType) != 0) {
        addResult(fillPath(IDS_CANT_CONVERT, outputPath, kConversionError), outputPath, failed);
        return;
    }
    // The output list shows the file when it shows that folder and format
    // (the user may have moved on during the batch).
    if (outputFolder == m_strOutputFolder && outputIndex == m_nOutputType &&
        m_output.files->findItems(outputName, Qt::MatchExactly).isEmpty()) {
        // The new name goes to the end of the list and takes its place in name order at the next
        // refill. A file that was replaced is listed already and is not added twice.
        auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), outputName, m_output.files);
        m_output.files->scrollToItem(item);
        updateOutputCount();
    }
    addResult(inputPath, outputPath, platform::LoadString(IDS_COMPLETED));
}

void XDialogConvert::addResult(const QString& from, const QString& to, const QString& status)
{
    auto* row = new QTreeWidgetItem(m_results, {from, to, status});
    m_results->scrollToItem(row);
}
