/*
 * Drives the batch conversion dialog through its widgets, found by object name, and checks the
 * rows, lists and files that come out. Each test gets a temporary folder with "in" and "out" below
 * it; it writes pictures there, picks folders and formats with open() and runs the batch with
 * convertAll(). The batch has ended when convertAll() returns, so results can be read straight
 * away. Message boxes go to a recorder, and answers to them must be scripted before the batch
 * starts.
 */
#include "imaging/XDialogConvert.h"
#include "imaging/XImage.h"

#include "ImageFileTestSupport.h"
#include "common/ImageFormats.h"
#include "platform/core/DibHeaders.h"
#include "platform/core/MessageRecorder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using image_file_test::makeImage;
using image_file_test::readFile;
using platform::MessageRecorder;

namespace {

// Message ids as the recorder reports them; they tell which question was asked without depending
// on its wording.
constexpr uint32_t kReplaceExistingFile = 3159;
constexpr uint32_t kNoFilesSelected = 3504;

// Searches all levels below the parent. A wrong name or type is reported and null comes back, so a
// widget renamed in the dialog must be renamed in these tests too.
template <class T>
T* child(QWidget* parent, const char* name)
{
    T* widget = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Keeps the row order, so comparing the result checks the order of the list as well as its
// content.
QStringList texts(QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// The defaulted comparison lets a test compare a whole batch as one list, covering the number and
// order of the rows too.
struct ResultRow {
    QString from;
    QString to;
    QString status;
    friend bool operator==(const ResultRow&, const ResultRow&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ResultRow; otherwise a failed comparison prints raw bytes.
void PrintTo(const ResultRow& row, std::ostream* out)
{
    *out << row.from.toStdString() << " | " << row.to.toStdString() << " | " << row.status.toStdString();
}

class BatchConversion : public testing::Test {
protected:
    static void SetUpTestSuite() { image_file_test::initializeImageLibrary(); }

    // GoogleTest builds a new fixture for each test, so both folders start out empty.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_root.path()).mkpath("in"));
        ASSERT_TRUE(QDir(m_root.path()).mkpath("out"));
    }

    QString in(const QString& name = {}) const { return m_root.filePath(name.isEmpty() ? "in" : "in/" + name); }
    QString out(const QString& name = {}) const { return m_root.filePath(name.isEmpty() ? "out" : "out/" + name); }

    void writeImage(const QString& path, int bitsPerPixel, int colours)
    {
        // All pictures are 24 x 16, the size the identify checks look for. A failed ASSERT leaves
        // only this helper, not the test that called it.
        auto image = makeImage(24, 16, bitsPerPixel, colours, IFT_PNG);
        ASSERT_TRUE(image->WriteFile(path)) << path.toStdString();
    }

    // Opens the folder in the tree as a user would, from "/" down, each
    // level expanded (and so read) on the way.
    static void selectFolder(QTreeWidget* tree, const QString& path)
    {
        // Item 0 is the file system root and item 1 the home folder. Starting from the root also
        // reaches temporary folders that lie outside home.
        QTreeWidgetItem* item = tree->topLevelItem(0);
        ASSERT_EQ(item->text(0), "/");
        // A path such as "/tmp/x/in" gives "tmp", "x" and "in"; skipping empty parts drops the
        // piece before the first slash, which the root item already stands for.
        for (const QString& part : QDir::cleanPath(path).split(u'/', Qt::SkipEmptyParts)) {
            item->setExpanded(true);
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < item->childCount() && !next; ++i) {
                if (item->child(i)->text(0) == part)
                    next = item->child(i);
            }
            ASSERT_NE(next, nullptr) << part.toStdString();
            item = next;
        }
        // Making the item current is what tells the dialog which folder to use. The item itself is
        // not expanded here, so a test that needs its subfolders expands it.
        tree->setCurrentItem(item);
    }

    // The dialog on the two folders, with the formats chosen.
    void open(XDialogConvert& dialog, const QString& inputFolder, const QString& outputFolder, int inputFormat,
              int outputFormat)
    {
        // Input formats are passed as IFT_ values or kAllFormats, which serve directly as
        // positions in that combo box. Output formats use the kOut constants instead.
        selectFolder(child<QTreeWidget>(&dialog, "inputTree"), inputFolder);
        selectFolder(child<QTreeWidget>(&dialog, "outputTree"), outputFolder);
        child<QComboBox>(&dialog, "inputFormat")->setCurrentIndex(inputFormat);
        child<QComboBox>(&dialog, "outputFormat")->setCurrentIndex(outputFormat);
    }

    static void convertAll(XDialogConvert& dialog)
    {
        // Selecting comes first because Convert is disabled while nothing is selected, and click()
        // on a disabled button does nothing.
        child<QPushButton>(&dialog, "selectAll")->click();
        child<QPushButton>(&dialog, "convert")->click();
    }

    // Columns are source, target and status. For a failed file the first column holds the error
    // text in place of the bare source path.
    static QList<ResultRow> results(XDialogConvert& dialog)
    {
        auto* tree = child<QTreeWidget>(&dialog, "results");
        QList<ResultRow> rows;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = tree->topLevelItem(i);
            rows.append({item->text(0), item->text(1), item->text(2)});
        }
        return rows;
    }

    // The folder and all that the test wrote into it are deleted along with the fixture.
    QTemporaryDir m_root;
    // Takes the place of real message boxes, which would block the test waiting for a user.
    MessageRecorder m_messages;
};

constexpr int kAllFormats = XDialogConvert::kAllSupportedFormats;
// Positions in the outputFormat combo box, not IFT_ values; an entry inserted there shifts the
// ones after it.
constexpr int kOutBmp = 0;
constexpr int kOutGif = 2;
constexpr int kOutRle = 9;

}  // namespace

TEST_F(BatchConversion, ListsTheFilesOfTheChosenFormat)
{
    // The content is a single letter, so listing must go by name alone. The names cover a long
    // extension, one in capitals, a missing one and two that no format claims.
    for (const char* name : {"photo.jpeg", "b.tga", "c.cur", "d.ico", "e.BMP", "notes.txt", "README", "f.qvd"})
        ASSERT_TRUE(image_file_test::writeFile(in(name), "x"));
    // A folder whose name ends like a picture must stay out of the list.
    ASSERT_TRUE(QDir(in()).mkdir("folder.bmp"));

    struct Case {
        int format;
        QStringList listed;
    };
    const Case cases[] = {
        {kAllFormats, {"b.tga", "c.cur", "d.ico", "e.BMP", "photo.jpeg"}},
        {IFT_TGA, {"b.tga"}},
        {IFT_JPG, {"photo.jpeg"}},
        {IFT_BMP, {"e.BMP"}},
        {IFT_PNG, {}},
    };
    XDialogConvert dialog;
    selectFolder(child<QTreeWidget>(&dialog, "inputTree"), in());
    auto* files = child<QListWidget>(&dialog, "inputFiles");
    // One dialog serves all the cases, so each change of format has to refill the list and leave
    // nothing selected, even when the new list is empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        child<QComboBox>(&dialog, "inputFormat")->setCurrentIndex(c.format);
        EXPECT_EQ(texts(files), c.listed);
        EXPECT_EQ(child<QLabel>(&dialog, "inputCounts")->text(), QString("%1 Listed, 0 Selected").arg(c.listed.size()));
        EXPECT_FALSE(child<QPushButton>(&dialog, "convert")->isEnabled());
    }
    child<QComboBox>(&dialog, "inputFormat")->setCurrentIndex(kAllFormats);
    child<QPushButton>(&dialog, "selectAll")->click();
    EXPECT_EQ(child<QLabel>(&dialog, "inputCounts")->text(), "5 Listed, 5 Selected");
    EXPECT_TRUE(child<QPushButton>(&dialog, "convert")->isEnabled());
}

TEST_F(BatchConversion, ConvertsIntoTheOutputFolderUnderTheNewExtension)
{
    writeImage(in("photo.jpeg"), 24, 500);
    XDialogConvert dialog;
    open(dialog, in(), out(), kAllFormats, kOutGif);
    EXPECT_EQ(child<QLabel>(&dialog, "outputCount")->text(), "Files in this format: 0");
    convertAll(dialog);

    EXPECT_EQ(results(dialog), (QList<ResultRow>{{in("photo.jpeg"), out("photo.gif"), "Completed"}}));
    EXPECT_EQ(image_file_test::identify(out("photo.gif"), "", "%m %w %h"), "GIF 24 16");
    // The folder is not selected again after the batch, so the dialog itself must have refreshed
    // the output list and its count.
    EXPECT_EQ(texts(child<QListWidget>(&dialog, "outputFiles")), QStringList{"photo.gif"});
    EXPECT_EQ(child<QLabel>(&dialog, "outputCount")->text(), "Files in this format: 1");
    EXPECT_TRUE(QFile::exists(in("photo.jpeg")));
    EXPECT_TRUE(m_messages.requests().isEmpty());
}

TEST_F(BatchConversion, RunLengthOutputCodesUpTo8BitsAndWritesDeeperPicturesPlain)
{
    // The two inputs lie on either side of the 8-bit limit: 24 bits must come out as BI_RGB, 4
    // bits as BI_RLE4, both under the .rle extension.
    writeImage(in("deep.png"), 24, 5000);
    writeImage(in("four.bmp"), 4, 12);
    XDialogConvert dialog;
    open(dialog, in(), out(), kAllFormats, kOutRle);
    convertAll(dialog);

    struct Expected {
        const char* name;
        uint16_t bitCount;
        uint32_t compression;
    };
    for (const Expected& e : {Expected{"deep.rle", 24, platform::BI_RGB}, Expected{"four.rle", 4, platform::BI_RLE4}}) {
        SCOPED_TRACE(e.name);
        const QByteArray file = readFile(out(e.name));
        // 54 bytes are the 14-byte file header and the 40-byte info header, so the parse below,
        // which skips the first 14, has a full header to read.
        ASSERT_GT(file.size(), 54);
        const auto header = platform::BITMAPINFOHEADER::parse(QByteArrayView(file).sliced(14));
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->biBitCount, e.bitCount);
        EXPECT_EQ(header->biCompression, e.compression);
        // The format is named here because the extension .rle does not tell identify that the file
        // is a BMP.
        EXPECT_EQ(image_file_test::identify(out(e.name), "BMP", "%w %h"), "24 16");
    }
}

TEST_F(BatchConversion, AnUnreadableFileFailsAndTheBatchGoesOn)
{
    // The name sorts before b-good.png, so the failure comes first and the second row proves that
    // the batch went on.
    ASSERT_TRUE(image_file_test::writeFile(in("a-broken.png"), "not a picture at all"));
    writeImage(in("b-good.png"), 24, 40);
    XDialogConvert dialog;
    open(dialog, in(), out(), IFT_PNG, kOutBmp);
    convertAll(dialog);

    EXPECT_EQ(results(dialog),
              (QList<ResultRow>{
                  {"Can't read " + in("a-broken.png") + ", Conversion Error.", out("a-broken.bmp"), "Failed"},
                  {in("b-good.png"), out("b-good.bmp"), "Completed"},
              }));
    EXPECT_FALSE(QFile::exists(out("a-broken.bmp")));
    EXPECT_TRUE(QFile::exists(out("b-good.bmp")));
    EXPECT_TRUE(m_messages.requests().isEmpty()) << "a failed file is a row, not a message box";
}

TEST_F(BatchConversion, StopOrExitEndsTheBatchAfterTheCurrentFile)
{
    for (const char* button : {"stop", "exit"}) {
        SCOPED_TRACE(button);
        // A new target for each round: with a shared one, the a.gif of the first round would raise
        // the replace question in the second.
        QTemporaryDir target;
        for (const char* name : {"a.png", "b.png", "c.png"})
            writeImage(in(name), 24, 40);
        XDialogConvert dialog;
        open(dialog, in(), target.path(), IFT_PNG, kOutGif);
        // The timer can fire only once events are processed, and that happens inside convertAll(),
        // while the first file is being converted. The click thus lands in mid-batch: a.png is
        // finished, b.png and c.png are never begun.
        QTimer::singleShot(0, &dialog, [&dialog, button] {
            auto* pressed = child<QPushButton>(&dialog, button);
            EXPECT_TRUE(pressed->isEnabled());
            pressed->click();
        });
        convertAll(dialog);

        EXPECT_EQ(results(dialog), (QList<ResultRow>{{in("a.png"), target.filePath("a.gif"), "Completed"}}));
        EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{"a.gif"});
        EXPECT_FALSE(child<QPushButton>(&dialog, "stop")->isEnabled());
    }
}

TEST_F(BatchConversion, AnExistingOutputIsReplacedOnlyOnYes)
{
    writeImage(in("a.png"), 24, 40);
    ASSERT_TRUE(image_file_test::writeFile(out("a.gif"), "someone else's"));
    XDialogConvert dialog;
    open(dialog, in(), out(), IFT_PNG, kOutGif);

    m_messages.scriptAnswers({platform::IDNO});
    convertAll(dialog);
    EXPECT_EQ(m_messages.ids(), QList<uint32_t>{kReplaceExistingFile});
    EXPECT_TRUE(m_messages.requests()[0].text.startsWith(out("a.gif")));
    EXPECT_EQ(results(dialog), (QList<ResultRow>{{in("a.png"), out("a.gif"), "Skipped"}}));
    EXPECT_EQ(readFile(out("a.gif")), "someone else's");

    // Clearing drops the first question from the record, so the check below sees just the one
    // asked in this run.
    m_messages.clear();
    m_messages.scriptAnswers({platform::IDYES});
    // Clicks Convert alone, because the selection made by convertAll() is still in place after the
    // first run.
    child<QPushButton>(&dialog, "convert")->click();
    EXPECT_EQ(m_messages.ids(), QList<uint32_t>{kReplaceExistingFile});
    EXPECT_EQ(results(dialog), (QList<ResultRow>{{in("a.png"), out("a.gif"), "Completed"}}));
    EXPECT_EQ(image_file_test::identify(out("a.gif"), "", "%m"), "GIF");
    EXPECT_EQ(texts(child<QListWidget>(&dialog, "outputFiles")), QStringList{"a.gif"}) << "listed once";
}

TEST_F(BatchConversion, TheInputFileIsNeverWrittenOver)
{
    writeImage(in("a.bmp"), 24, 40);
    const QByteArray original = readFile(in("a.bmp"));
    // Through the link the same file has a second path, so comparing path strings would not notice
    // that input and output are one.
    ASSERT_TRUE(QFile::link(in(), m_root.filePath("alias")));

    for (const QString& outputFolder : {in(), m_root.filePath("alias")}) {
        SCOPED_TRACE(outputFolder.toStdString());
        m_messages.clear();
        // A Yes stands ready, so if the dialog did ask, the source would be replaced and the
        // comparison below would fail.
        m_messages.scriptAnswers({platform::IDYES});
        XDialogConvert dialog;
        open(dialog, in(), outputFolder, IFT_BMP, kOutBmp);
        convertAll(dialog);
        const QString target = outputFolder + "/a.bmp";
        EXPECT_EQ(results(dialog),
                  (QList<ResultRow>{
                      {"Can't convert to " + target + ", The output file is the input file.", target, "Failed"}}));
        EXPECT_TRUE(m_messages.requests().isEmpty()) << "nobody is asked to replace the source";
        EXPECT_EQ(readFile(in("a.bmp")), original);
    }
}

TEST_F(BatchConversion, ConvertWithoutASelectionSaysSo)
{
    writeImage(in("a.png"), 24, 40);
    XDialogConvert dialog;
    open(dialog, in(), out(), kAllFormats, kOutGif);
    // Called directly because the Convert button is disabled without a selection and a click would
    // never reach the check.
    dialog.accept();
    EXPECT_EQ(m_messages.ids(), QList<uint32_t>{kNoFilesSelected});
    EXPECT_TRUE(results(dialog).isEmpty());
}

TEST_F(BatchConversion, FoldersAreReadTwoLevelsAtATime)
{
    ASSERT_TRUE(QDir(m_root.path()).mkpath("a/b/c/d"));
    XDialogConvert dialog;
    auto* tree = child<QTreeWidget>(&dialog, "inputTree");
    // Leaves the temporary folder current but unopened. Opening it next reads "a" and, one level
    // further, "b"; "c" has to wait until "a" is opened.
    selectFolder(tree, m_root.path());
    QTreeWidgetItem* root = tree->currentItem();
    root->setExpanded(true);
    QTreeWidgetItem* a = nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i)->text(0) == "a")
            a = root->child(i);
    }
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->childCount(), 1) << "the folders below an opened one are read";
    EXPECT_EQ(a->child(0)->childCount(), 0) << "but not the level after";

    // Made after "a" was first read, so it can show up only if opening "a" reads the disk again.
    // That also brings in "c" below "b", but not yet "d".
    ASSERT_TRUE(QDir(m_root.path()).mkpath("a/new"));
    a->setExpanded(true);
    ASSERT_EQ(a->childCount(), 2) << "opening a folder reads it again";
    EXPECT_EQ(a->child(0)->text(0), "b");
    EXPECT_EQ(a->child(0)->childCount(), 1);
    EXPECT_EQ(a->child(0)->child(0)->childCount(), 0);
    EXPECT_TRUE(m_messages.requests().isEmpty());
}

TEST_F(BatchConversion, ReadingAFolderAgainKeepsTheListAndItsSelection)
{
    writeImage(in("a.png"), 24, 40);
    XDialogConvert dialog;
    open(dialog, in(), out(), kAllFormats, kOutGif);
    auto* files = child<QListWidget>(&dialog, "inputFiles");
    files->item(0)->setSelected(true);

    auto* tree = child<QTreeWidget>(&dialog, "inputTree");
    // The current folder lies inside the one being closed and opened, so reading the parent again
    // must not lose it.
    tree->currentItem()->parent()->setExpanded(false);
    tree->currentItem()->parent()->setExpanded(true);
    // The item's data holds the full path, while its text is just the last part of it.
    EXPECT_EQ(tree->currentItem()->data(0, Qt::UserRole).toString(), in());
    EXPECT_EQ(dialog.m_strInputFolder, in());
    ASSERT_EQ(files->count(), 1);
    // Filling the list again would create new, unselected items, so a surviving selection shows
    // that it was left alone.
    EXPECT_TRUE(files->item(0)->isSelected()) << "the same folder is not listed again";
}

TEST_F(BatchConversion, DetailsToggleTheResultsList)
{
    XDialogConvert dialog;
    // The dialog has to be shown so that its layout is carried out and the heights compared below
    // are real ones.
    dialog.show();
    auto* details = child<QPushButton>(&dialog, "details");
    auto* results = child<QTreeWidget>(&dialog, "results");
    EXPECT_EQ(details->text(), "&Details <<");
    EXPECT_FALSE(results->isHidden());
    const int fullHeight = dialog.height();

    details->click();
    EXPECT_EQ(dialog.m_bDetails, 0);
    EXPECT_EQ(details->text(), "&Details >>");
    EXPECT_TRUE(results->isHidden());
    EXPECT_LT(dialog.height(), fullHeight);

    details->click();
    EXPECT_EQ(details->text(), "&Details <<");
    EXPECT_FALSE(results->isHidden());
    EXPECT_EQ(dialog.height(), fullHeight);
}

// Nothing is clicked here: this is the state the constructor leaves, with both trees on the home
// folder and both format boxes at their defaults. Home appears as a top-level item under its full
// path, unlike folders reached from "/".
TEST_F(BatchConversion, TreesStartAtTheFileSystemRootAndOpenOnTheHomeFolder)
{
    XDialogConvert dialog;
    for (const char* name : {"inputTree", "outputTree"}) {
        SCOPED_TRACE(name);
        auto* tree = child<QTreeWidget>(&dialog, name);
        ASSERT_GE(tree->topLevelItemCount(), 2);
        EXPECT_EQ(tree->topLevelItem(0)->text(0), "/");
        QTreeWidgetItem* home = tree->topLevelItem(1);
        EXPECT_EQ(home->text(0), QDir::homePath());
        EXPECT_EQ(tree->currentItem(), home);
        EXPECT_TRUE(home->isExpanded());
    }
    EXPECT_EQ(dialog.m_strInputFolder, QDir::homePath());
    EXPECT_EQ(dialog.m_strOutputFolder, QDir::homePath());
    EXPECT_EQ(dialog.m_nInputType, XDialogConvert::kAllSupportedFormats);
    EXPECT_EQ(child<QComboBox>(&dialog, "inputFormat")->currentText(), "All Supported Formats");
    EXPECT_EQ(child<QComboBox>(&dialog, "outputFormat")->currentText(), "BMP Format");
    EXPECT_FALSE(child<QPushButton>(&dialog, "stop")->isEnabled());
}
